PRAGMA defer_foreign_keys = ON;
CREATE TABLE item_icons (
  item INT REFERENCES items PRIMARY KEY,
  filename VARCHAR,
  data TEXT
);
INSERT INTO item_icons (item, filename, data) SELECT idx, iconfilename, icondata FROM items WHERE iconfilename IS NOT NULL;
CREATE TABLE temp AS SELECT idx, externalid, title, artists, type, duration, totalduration, fadeduration, amplification, pitch, tempo, comment, endtype, color, xmltype, xmldata, created FROM items;
DROP TABLE items;
CREATE TABLE items (
  idx INTEGER PRIMARY KEY AUTOINCREMENT,
  externalid VARCHAR,
  title VARCHAR,
  artists VARCHAR,
  type VARCHAR,
  duration REAL,
  totalduration REAL DEFAULT NULL,
  fadeduration REAL,
  amplification REAL,
  pitch REAL,
  tempo REAL,
  comment TEXT,
  endtype VARCHAR,
  color VARCHAR,
  xmltype VARCHAR,
  xmldata TEXT,
  created TIMESTAMP
);
INSERT INTO items SELECT * FROM temp;
DROP TABLE temp;
ALTER TABLE playlist_categories RENAME TO subplaylists;
CREATE TABLE temp AS SELECT station, category, slot, pos, starttime, item, duration, xmltype, xmldata, timing, fixtime, metadata FROM playlist;
DROP TABLE playlist;
CREATE TABLE playlist (
  station INT NOT NULL REFERENCES stations,
  subplaylist INT NOT NULL DEFAULT 0,
  slot DATETIME,
  pos INT,
  starttime DATETIME,
  item INT REFERENCES items,
  duration REAL DEFAULT NULL,
  xmltype VARCHAR DEFAULT NULL,
  xmldata TEXT DEFAULT NULL,
  timing VARCHAR DEFAULT NULL,
  fixtime TIME DEFAULT NULL,
  metadata VARCHAR DEFAULT NULL,
  PRIMARY KEY (station, subplaylist, slot, pos)
);
INSERT INTO playlist SELECT * FROM temp;
DROP TABLE temp;
CREATE TABLE temp AS SELECT station, category, weekday, hour, template FROM template_assignment;
DROP TABLE template_assignment;
CREATE TABLE template_assignment (
  station INT NOT NULL REFERENCES stations,
  subplaylist INT NOT NULL DEFAULT 0,
  weekday INT NOT NULL,
  hour INT NOT NULL,
  template INT NOT NULL REFERENCES templates,
  PRIMARY KEY (station, subplaylist, weekday, hour)
);
INSERT INTO template_assignment SELECT * FROM temp;
DROP TABLE temp;
CREATE INDEX IF NOT EXISTS items_externalid ON items (externalid);
CREATE INDEX IF NOT EXISTS playlist_stationitemslot ON playlist (station, item, slot);

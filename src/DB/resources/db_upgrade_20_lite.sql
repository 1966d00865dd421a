PRAGMA defer_foreign_keys = ON;
DROP TABLE item_artists;
CREATE TABLE temp AS SELECT i.idx, i.externalid, i.title, i.artists, i.type, i.duration, i.totalduration, i.fadeduration, i.amplification, i.pitch, i.tempo, i.comment, i.endtype, i.color, f.storage, f.filename, i.xmltype, i.xmldata, i.created FROM items i LEFT JOIN (SELECT item, MIN(storage) AS storage, MIN(filename) AS filename FROM item_filenames GROUP BY item) f ON f.item = i.idx;
DROP TABLE item_filenames;
DROP TABLE items;
CREATE TABLE items (
  idx INTEGER PRIMARY KEY AUTOINCREMENT,
  externalid VARCHAR,
  title VARCHAR,
  artist VARCHAR,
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
  storage INT REFERENCES storages,
  filename VARCHAR,
  xmltype VARCHAR,
  xmldata TEXT,
  created TIMESTAMP,
  updated TIMESTAMP
);
INSERT INTO items (idx, externalid, title, artist, type, duration, totalduration, fadeduration, amplification, pitch, tempo, comment, endtype, color, storage, filename, xmltype, xmldata, created) SELECT * FROM temp;
DROP TABLE temp;
ALTER TABLE item_restrictions ADD not_before DATETIME;
ALTER TABLE item_restrictions ADD not_after DATETIME;
CREATE TABLE artistgroups (
  idx INT NOT NULL,
  artist VARCHAR NOT NULL
);
CREATE INDEX IF NOT EXISTS items_externalid ON items (externalid);

PRAGMA defer_foreign_keys = ON;
DROP TABLE IF EXISTS artists;
DROP TABLE IF EXISTS sequences;
DROP TABLE templateitem_attributes;
DROP TABLE templateitems;
ALTER TABLE templates ADD xmldata TEXT;
CREATE TABLE temp AS SELECT station, slot, pos, item, duration, xmltype, xmldata FROM playlist;
DROP TABLE playlist;
CREATE TABLE playlist (
  station INT NOT NULL REFERENCES stations,
  category INT NOT NULL DEFAULT 0,
  slot DATETIME,
  pos INT,
  starttime TIMESTAMP,
  item INT REFERENCES items,
  duration REAL DEFAULT NULL,
  xmltype VARCHAR DEFAULT NULL,
  xmldata TEXT DEFAULT NULL,
  timing VARCHAR DEFAULT NULL,
  fixtime TIME DEFAULT NULL,
  metadata VARCHAR DEFAULT NULL,
  PRIMARY KEY (station, category, slot, pos)
);
INSERT INTO playlist (station, slot, pos, item, duration, xmltype, xmldata) SELECT station, slot, pos, item, duration, xmltype, xmldata FROM temp;
DROP TABLE temp;
CREATE TABLE temp AS SELECT station, weekday, hour, template FROM template_assignment;
DROP TABLE template_assignment;
CREATE TABLE template_assignment (
  station INT NOT NULL REFERENCES stations,
  category INT NOT NULL DEFAULT 0,
  weekday INT NOT NULL,
  hour INT NOT NULL,
  template INT NOT NULL REFERENCES templates,
  PRIMARY KEY (station, category, weekday, hour)
);
INSERT INTO template_assignment (station, weekday, hour, template) SELECT station, weekday, hour, template FROM temp;
DROP TABLE temp;
CREATE TABLE playlist_categories (
  idx INT PRIMARY KEY,
  name VARCHAR,
  groupname VARCHAR,
  target_duration INT NOT NULL DEFAULT 3600
);
ALTER TABLE playlistlog ADD studio VARCHAR;
CREATE TABLE temp AS SELECT DISTINCT item, name, value FROM item_attributes;
DROP TABLE item_attributes;
CREATE TABLE item_attributes (
  item INT NOT NULL REFERENCES items,
  name VARCHAR NOT NULL,
  value VARCHAR
);
INSERT INTO item_attributes (item, name, value) SELECT item, name, value FROM temp;
DROP TABLE temp;
CREATE TABLE temp AS SELECT DISTINCT item, folder FROM item_folders;
DROP TABLE item_folders;
CREATE TABLE temp_folders AS SELECT idx, MIN(parent) AS parent, MIN(name) AS name, MIN(description) AS description FROM folders GROUP BY idx;
DROP TABLE folders;
CREATE TABLE folders (
  idx INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INT DEFAULT NULL,
  name VARCHAR DEFAULT NULL,
  description TEXT
);
INSERT INTO folders (idx, parent, name, description) SELECT idx, parent, name, description FROM temp_folders;
DROP TABLE temp_folders;
CREATE TABLE item_folders (
  item INT NOT NULL REFERENCES items,
  folder INT NOT NULL REFERENCES folders,
  PRIMARY KEY (item, folder)
);
INSERT INTO item_folders (item, folder) SELECT item, folder FROM temp;
DROP TABLE temp;
CREATE TABLE temp AS SELECT folder, station, name, value FROM folder_config WHERE folder IS NOT NULL;
DROP TABLE folder_config;
CREATE TABLE folder_config (
  folder INT NOT NULL REFERENCES folders,
  station INT REFERENCES stations,
  name VARCHAR NOT NULL,
  value VARCHAR,
  PRIMARY KEY (folder, station, name)
);
INSERT INTO folder_config (folder, station, name, value) SELECT folder, station, name, value FROM temp;
DROP TABLE temp;
CREATE TABLE temp AS SELECT idx, name FROM stations;
DROP TABLE stations;
CREATE TABLE stations (
  idx INTEGER PRIMARY KEY AUTOINCREMENT,
  name VARCHAR NOT NULL
);
INSERT INTO stations (idx, name) SELECT idx, name FROM temp;
DROP TABLE temp;
CREATE TABLE temp AS SELECT idx, name, description, defaultLocation, importfolder FROM storages;
DROP TABLE storages;
CREATE TABLE storages (
  idx INTEGER PRIMARY KEY AUTOINCREMENT,
  name VARCHAR,
  description VARCHAR,
  defaultLocation VARCHAR,
  importfolder VARCHAR
);
INSERT INTO storages (idx, name, description, defaultLocation, importfolder) SELECT idx, name, description, defaultLocation, importfolder FROM temp;
DROP TABLE temp;
CREATE TABLE temp AS SELECT idx, externalid, title, artists, type, duration, totalDuration, fadeduration, amplification, pitch, tempo, comment, endtype, color, iconfilename, icondata, xmltype, xmldata, created FROM items;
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
  iconfilename VARCHAR,
  icondata TEXT,
  xmltype VARCHAR,
  xmldata TEXT,
  created TIMESTAMP
);
INSERT INTO items SELECT * FROM temp;
DROP TABLE temp;
CREATE INDEX IF NOT EXISTS items_externalid ON items (externalid);
CREATE INDEX IF NOT EXISTS item_folders_folder ON item_folders (folder);
CREATE INDEX IF NOT EXISTS item_attributes_itemname ON item_attributes (item, name);
CREATE INDEX IF NOT EXISTS item_attributes_namevalue ON item_attributes (name, value);
CREATE INDEX IF NOT EXISTS playlist_stationitemslot ON playlist (station, item, slot);

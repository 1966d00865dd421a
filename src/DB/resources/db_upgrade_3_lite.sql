PRAGMA defer_foreign_keys = ON;
DROP VIEW IF EXISTS v_items;
DELETE FROM items WHERE deleted IS NOT NULL;
DELETE FROM playlist WHERE item NOT IN (SELECT idx FROM items);
DELETE FROM itemArtists WHERE item NOT IN (SELECT idx FROM items);
DELETE FROM attributes WHERE item NOT IN (SELECT idx FROM items);
DELETE FROM itemFolders WHERE item NOT IN (SELECT idx FROM items);
DELETE FROM itemFilenames WHERE item NOT IN (SELECT idx FROM items);
CREATE TABLE temp AS SELECT idx, title, duration, xmltype, xmldata, created FROM items;
DROP TABLE items;
CREATE TABLE items (
  idx INTEGER PRIMARY KEY,
  title VARCHAR,
  duration REAL,
  xmltype VARCHAR,
  xmldata TEXT,
  created TIMESTAMP
);
INSERT INTO items (idx, title, duration, xmltype, xmldata, created) SELECT idx, title, duration, xmltype, xmldata, created FROM temp;
DROP TABLE temp;
CREATE TABLE item_artists (
  item INT NOT NULL REFERENCES items,
  pos INT,
  artist VARCHAR NOT NULL
);
INSERT INTO item_artists (item, artist) SELECT ia.item, a.name FROM itemArtists ia JOIN artists a ON a.idx = ia.artist ORDER BY ia.rowid;
DROP TABLE itemArtists;
CREATE INDEX item_artists_item ON item_artists (item);
CREATE INDEX item_artists_artist ON item_artists (artist);
DELETE FROM templates;
ALTER TABLE templates ADD description VARCHAR;
CREATE TABLE templateitems (
  template INT NOT NULL REFERENCES templates,
  pos INT NOT NULL,
  folder INT REFERENCES folders,
  fixed INT(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (template, pos)
);
ALTER TABLE itemFilenames RENAME TO item_filenames;
ALTER TABLE itemFolders RENAME TO item_folders;
ALTER TABLE attributes RENAME TO item_attributes;
DROP TABLE stationAttributes;
CREATE INDEX item_filenames_storagefilename ON item_filenames (storage, filename);
CREATE TABLE folder_config (
  folder INT NOT NULL,
  station INT NOT NULL,
  name VARCHAR,
  value VARCHAR,
  PRIMARY KEY (folder, station, name)
);
CREATE TABLE template_assignment (
  station INT,
  weekday INT,
  hour INT,
  template INT,
  PRIMARY KEY (station, weekday, hour)
);
CREATE VIEW v_items AS SELECT i.idx AS idx, i.title AS title, i.duration AS duration, group_concat(a.artist, '/') AS artist, i.xmltype AS xmltype FROM items i LEFT JOIN item_artists a ON a.item = i.idx GROUP BY i.idx;

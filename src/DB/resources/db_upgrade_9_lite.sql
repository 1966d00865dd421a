PRAGMA defer_foreign_keys = ON;
CREATE TABLE temp AS SELECT DISTINCT item, station, folder FROM item_folders;
DROP TABLE item_folders;
CREATE TABLE item_folders (
  item INT NOT NULL REFERENCES items,
  station INT NOT NULL,
  folder INT NOT NULL,
  PRIMARY KEY (item, station, folder),
  FOREIGN KEY (folder, station) REFERENCES folders (idx, station)
);
INSERT INTO item_folders (item, station, folder) SELECT item, station, folder FROM temp;
DROP TABLE temp;

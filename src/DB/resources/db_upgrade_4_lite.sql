CREATE TABLE temp AS SELECT station, slot, pos, item FROM playlist;
DROP TABLE playlist;
CREATE TABLE playlist (
  station INT,
  slot DATETIME,
  pos INT,
  item INT,
  duration REAL DEFAULT NULL,
  xmltype VARCHAR DEFAULT NULL,
  xmldata TEXT DEFAULT NULL,
  PRIMARY KEY (station, slot, pos)
);
INSERT INTO playlist (station, slot, pos, item) SELECT station, slot, pos, item FROM temp;
DROP TABLE temp;
DROP TABLE scratchpaditems;
DROP TABLE scratchpadplaylists;
DROP TABLE scratchpadfolders;

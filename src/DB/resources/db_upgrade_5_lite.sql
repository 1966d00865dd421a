CREATE TABLE temp AS SELECT folder, station, name, value FROM folder_config;
DROP TABLE folder_config;
CREATE TABLE folder_config (
  folder INT,
  station INT NOT NULL,
  name VARCHAR,
  value VARCHAR,
  PRIMARY KEY (folder, station, name)
);
INSERT INTO folder_config (folder, station, name, value) SELECT folder, station, name, value FROM temp;
DROP TABLE temp;

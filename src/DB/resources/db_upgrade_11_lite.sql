CREATE TABLE temp AS SELECT DISTINCT name, value FROM config;
DROP TABLE config;
CREATE TABLE config (name VARCHAR PRIMARY KEY, value VARCHAR);
INSERT OR REPLACE INTO config (name, value) SELECT name, value FROM temp;
DROP TABLE temp;
CREATE INDEX IF NOT EXISTS playlist_stationitemslot ON playlist (station, item, slot);

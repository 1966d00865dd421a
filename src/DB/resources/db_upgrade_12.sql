CREATE TABLE playlistlog (
  starttime TIMESTAMP NOT NULL,
  station INT REFERENCES stations,
  item INT NOT NULL REFERENCES items,
  uniqueid VARCHAR,
  duration FLOAT,
  info VARCHAR
);
CREATE INDEX IF NOT EXISTS playlistlog_station ON playlistlog (station);
CREATE INDEX IF NOT EXISTS playlistlog_item ON playlistlog (item);

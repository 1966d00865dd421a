ALTER TABLE config ADD PRIMARY KEY (name);
CREATE INDEX IF NOT EXISTS playlist_stationitemslot ON playlist (station, item, slot);

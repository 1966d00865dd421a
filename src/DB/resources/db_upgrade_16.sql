ALTER TABLE items ADD externalid VARCHAR;
CREATE INDEX IF NOT EXISTS items_externalid ON items (externalid);

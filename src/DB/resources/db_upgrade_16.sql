ALTER TABLE items ADD externalid VARCHAR;
CREATE INDEX items_externalid ON items (externalid);

DROP INDEX IF EXISTS item_attributes_item;
CREATE INDEX IF NOT EXISTS item_attributes_itemname ON item_attributes (item, name);
CREATE INDEX IF NOT EXISTS item_attributes_namevalue ON item_attributes (name, value);

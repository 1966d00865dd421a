DROP TABLE IF EXISTS artists;
DROP TABLE IF EXISTS sequences;
DROP TABLE templateitem_attributes;
DROP TABLE templateitems;
ALTER TABLE templates ADD xmldata TEXT;
ALTER TABLE playlist ADD category INT NOT NULL DEFAULT 0;
ALTER TABLE playlist DROP CONSTRAINT playlist_pkey;
ALTER TABLE playlist ADD PRIMARY KEY (station, category, slot, pos);
ALTER TABLE playlist ADD starttime TIMESTAMP;
ALTER TABLE playlist ADD timing VARCHAR DEFAULT NULL;
ALTER TABLE playlist ADD fixtime TIME DEFAULT NULL;
ALTER TABLE playlist ADD metadata VARCHAR DEFAULT NULL;
ALTER TABLE template_assignment ADD category INT NOT NULL DEFAULT 0;
ALTER TABLE template_assignment DROP CONSTRAINT template_assignment_pkey;
ALTER TABLE template_assignment ADD PRIMARY KEY (station, category, weekday, hour);
CREATE TABLE playlist_categories (
  idx INT PRIMARY KEY,
  name VARCHAR,
  groupname VARCHAR,
  target_duration INT NOT NULL DEFAULT 3600
);
ALTER TABLE playlistlog ADD studio VARCHAR;
ALTER TABLE item_attributes DROP COLUMN station;
DELETE FROM item_attributes a USING item_attributes b WHERE a.ctid > b.ctid AND a.item = b.item AND a.name = b.name AND a.value IS NOT DISTINCT FROM b.value;
ALTER TABLE item_folders DROP CONSTRAINT item_folders_pkey;
ALTER TABLE item_folders DROP COLUMN station;
DELETE FROM item_folders a USING item_folders b WHERE a.ctid > b.ctid AND a.item = b.item AND a.folder = b.folder;
ALTER TABLE item_folders ADD PRIMARY KEY (item, folder);
ALTER TABLE folders DROP COLUMN station;
DELETE FROM folder_config WHERE folder IS NULL;
ALTER TABLE folder_config ALTER COLUMN folder SET NOT NULL;
CREATE INDEX IF NOT EXISTS item_folders_folder ON item_folders (folder);

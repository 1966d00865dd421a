ALTER TABLE item_folders DROP CONSTRAINT item_folders_pkey;
ALTER TABLE item_folders ADD PRIMARY KEY (item, station, folder);

ALTER TABLE playlist ADD xmldata VARCHAR DEFAULT NULL;
ALTER TABLE scratchpadItems ADD xmldata VARCHAR DEFAULT NULL;
CREATE INDEX items_deleted ON items (deleted);
CREATE INDEX itemartists_artist ON itemArtists (artist);
CREATE INDEX itemartists_item ON itemArtists (item);

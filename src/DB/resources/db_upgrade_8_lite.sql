ALTER TABLE items ADD artists VARCHAR;
UPDATE items SET artists = (SELECT v.artist FROM v_items v WHERE v.idx = items.idx);
DROP VIEW v_items;

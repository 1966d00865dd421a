ALTER TABLE items ADD artists VARCHAR;
UPDATE items SET artists = v.artist FROM v_items v WHERE v.idx = items.idx;
DROP VIEW v_items;
DROP AGGREGATE IF EXISTS GROUP_CONCAT(text, text);
DROP FUNCTION IF EXISTS _group_concat(text, text, text);

-- Every batch that carried an id, so that a batch sent again, to this
-- collector or any other on the same database, is stored once.
CREATE TABLE IF NOT EXISTS batches(
  batch TEXT PRIMARY KEY, device TEXT NOT NULL, received BIGINT NOT NULL,
  events INTEGER NOT NULL);

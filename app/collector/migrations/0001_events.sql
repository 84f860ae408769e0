-- The events, one row per event id, and the devices with the drops they
-- reported. SQLite numbers the rows itself (rowid); PostgreSQL gets the
-- same arrival order from a sequence.
CREATE TABLE IF NOT EXISTS events(
  id TEXT PRIMARY KEY, device TEXT NOT NULL, time BIGINT NOT NULL,
  event TEXT NOT NULL, level INTEGER NOT NULL, moves_left INTEGER,
  received BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS events_level ON events(level, event);
CREATE TABLE IF NOT EXISTS devices(
  device TEXT PRIMARY KEY, dropped BIGINT NOT NULL, last_seen BIGINT NOT NULL);
-- postgresql: ALTER TABLE events ADD COLUMN IF NOT EXISTS seq BIGSERIAL;

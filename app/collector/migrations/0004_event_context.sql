-- What every event carries since the economy events came: the session, the
-- app version, the remote values in force and their variant; and on
-- economy events the coins paid or earned and the upgrade bought. Empty on
-- events sent before.
ALTER TABLE events ADD COLUMN session TEXT;
ALTER TABLE events ADD COLUMN app TEXT;
ALTER TABLE events ADD COLUMN values_version TEXT;
ALTER TABLE events ADD COLUMN variant TEXT;
ALTER TABLE events ADD COLUMN amount INTEGER;
ALTER TABLE events ADD COLUMN item TEXT;
CREATE INDEX IF NOT EXISTS events_device ON events(device, time);

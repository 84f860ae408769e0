-- The move budget completed and failed events carry; empty (unknown) on
-- events sent before it was carried.
ALTER TABLE events ADD COLUMN move_add INTEGER;
ALTER TABLE events ADD COLUMN move_budget INTEGER;

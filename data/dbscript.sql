-- A new company database. OTELADI is replaced by the company code, DATADIR by the
-- server's data folder; a line holding only GO ends a batch.
CREATE DATABASE "OTELADI"
GO

#pragma once

namespace pos {

// Declares the point-of-sale tables and views in the schema catalogue.
void registerPosTables();

} // namespace pos

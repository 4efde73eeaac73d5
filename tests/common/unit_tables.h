#pragma once
// Every type's units of a catalogue, scanned the way the converter page scans
// the chosen type's.
#include <cstddef>
#include <vector>

#include "units/catalogue.h"

inline std::vector<UnitTable> AllUnitTables(const UnitCatalogue& catalogue) {
  std::vector<UnitTable> tables;
  for (std::size_t k = 0; k < catalogue.tables.size(); ++k) tables.push_back(UnitTableAt(catalogue.tables, k));
  return tables;
}

#pragma once
// The unit converter page (handlers on MainWindow).
#include <optional>

#include "core/text.h"
#include "units/catalogue.h"

// The converter page's state: the unit catalogue, built once at start-up and
// only read afterwards. Type item k of 单位类型组合框 is UnitTypeNames[k] and
// entry k of UnitTables; ChosenUnitTable holds the units of the chosen type,
// scanned when the type is chosen.
struct ConverterPage {
  TextList UnitTypeNames;
  UnitTableList UnitTables;
  UnitTable ChosenUnitTable;
};

// Second start-up step: builds the unit catalogue from config.ini's text and
// lists the unit types.
void BuildUnitCatalogue(ConverterPage& page, const Text& configText);
// Binds the design-time handlers of the converter page.
void BindConverterPage(ConverterPage& page);

// A unit type was chosen: refills both unit lists, selects the first unit in
// both and recomputes.
void SelectUnitType(ConverterPage& page);
// Recomputes the output, the rate and the full output from the selections
// and the typed value.
void RecomputeConversion(const ConverterPage& page);
// Character typed into 输入数据编辑框: 0 discards it, no answer lets it on.
std::optional<int> FilterNumberInput(int character);

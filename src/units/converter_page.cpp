#include "units/converter_page.h"

#include <cstddef>
#include <utility>

#include "config/settings_state.h"
#include "core/main_window_name.h"
#include "toolkit/toolkit.h"
#include "units/conversion.h"
#include "units/converter_names.h"

TextList UnitTypeNames;
UnitTableList UnitTables;
UnitTable ChosenUnitTable;

namespace {

void AppendItem(const char* list, const Text& text) {
  tk::ComboInsert(kMainWindow, list, tk::ComboCount(kMainWindow, list), text);
}

}  // namespace

void BuildUnitCatalogue() {
  UnitCatalogue catalogue = ParseUnitCatalogue(ConfigText);
  UnitTypeNames = std::move(catalogue.typeNames);
  UnitTables = std::move(catalogue.tables);
  for (const Text& name : UnitTypeNames) AppendItem(kTypeList, name);
}

void SelectUnitType() {
  tk::ComboClear(kMainWindow, kInputUnitList);
  tk::ComboClear(kMainWindow, kOutputUnitList);
  tk::SetText(kMainWindow, kValueBox, "");
  tk::SetText(kMainWindow, kOutputBox, "");
  tk::SetText(kMainWindow, kRateBox, "");
  const int type = tk::GetSelection(kMainWindow, kTypeList);
  ChosenUnitTable = UnitTable();
  if (type >= 0 && static_cast<std::size_t>(type) < UnitTables.size()) {
    ChosenUnitTable = UnitTableAt(UnitTables, static_cast<std::size_t>(type));
    for (const Text& name : ChosenUnitTable.unitNames) {
      AppendItem(kInputUnitList, name);
      AppendItem(kOutputUnitList, name);
    }
    tk::SetSelection(kMainWindow, kInputUnitList, 0);
    tk::SetSelection(kMainWindow, kOutputUnitList, 0);
  }
  RecomputeConversion();
}

void RecomputeConversion() {
  const int type = tk::GetSelection(kMainWindow, kTypeList);
  const bool chosen = type >= 0 && static_cast<std::size_t>(type) < UnitTables.size();
  const ConversionTexts shown = ConvertUnits(
      chosen ? &ChosenUnitTable : nullptr, tk::GetSelection(kMainWindow, kInputUnitList),
      tk::GetSelection(kMainWindow, kOutputUnitList), tk::GetText(kMainWindow, kValueBox),
      tk::GetText(kMainWindow, kInputUnitList), tk::GetText(kMainWindow, kOutputUnitList));
  tk::SetText(kMainWindow, kOutputBox, shown.output);
  tk::SetText(kMainWindow, kRateBox, shown.rate);
  tk::SetText(kMainWindow, kFullOutputBox, shown.fullOutput);
}

std::optional<int> FilterNumberInput(int character) {
  return NumberInputAnswer(character, tk::GetText(kMainWindow, kValueBox));
}

void BindConverterPage() {
  tk::OnListSelected(kMainWindow, kTypeList, SelectUnitType);
  tk::OnListSelected(kMainWindow, kInputUnitList, RecomputeConversion);
  tk::OnListSelected(kMainWindow, kOutputUnitList, RecomputeConversion);
  tk::OnTextChanged(kMainWindow, kValueBox, RecomputeConversion);
  tk::OnChar(kMainWindow, kValueBox, FilterNumberInput);
}

/*
 * Connects the converter page's combo boxes and value box on MainWindow to the unit catalogue and
 * the conversion arithmetic. BuildUnitCatalogue fills ConverterPage once and lists the type names.
 * Choosing a type scans that type's UnitTable into ChosenUnitTable and refills both unit lists.
 * Every later unit selection or value change recomputes the three result boxes from what the
 * controls show at that moment.
 */
#include "units/converter_page.h"

#include <cstddef>
#include <utility>

#include "core/main_window_name.h"
#include "toolkit/toolkit.h"
#include "units/conversion.h"
#include "units/converter_names.h"

namespace {

// Inserts at the current count, so items keep the order they were added in: type item k stays
// aligned with UnitTables entry k.
void AppendItem(const char* list, const Text& text) {
  tk::ComboInsert(kMainWindow, list, tk::ComboCount(kMainWindow, list), text);
}

}  // namespace

void BuildUnitCatalogue(ConverterPage& page, const Text& configText) {
  UnitCatalogue catalogue = ParseUnitCatalogue(configText);
  page.UnitTypeNames = std::move(catalogue.typeNames);
  page.UnitTables = std::move(catalogue.tables);
  for (const Text& name : page.UnitTypeNames) AppendItem(kTypeList, name);
}

void SelectUnitType(ConverterPage& page) {
  tk::ComboClear(kMainWindow, kInputUnitList);
  tk::ComboClear(kMainWindow, kOutputUnitList);
  tk::SetText(kMainWindow, kValueBox, "");
  tk::SetText(kMainWindow, kOutputBox, "");
  tk::SetText(kMainWindow, kRateBox, "");
  const int type = tk::GetSelection(kMainWindow, kTypeList);
  // Reset before the range check, so a selection of -1 or out of range keeps no units of the
  // previous type.
  page.ChosenUnitTable = UnitTable();
  if (type >= 0 && static_cast<std::size_t>(type) < page.UnitTables.size()) {
    page.ChosenUnitTable = UnitTableAt(page.UnitTables, static_cast<std::size_t>(type));
    for (const Text& name : page.ChosenUnitTable.unitNames) {
      AppendItem(kInputUnitList, name);
      AppendItem(kOutputUnitList, name);
    }
    // Both sides start on the first unit, so the rate box at once shows the first unit against
    // itself.
    tk::SetSelection(kMainWindow, kInputUnitList, 0);
    tk::SetSelection(kMainWindow, kOutputUnitList, 0);
  }
  RecomputeConversion(page);
}

void RecomputeConversion(const ConverterPage& page) {
  const int type = tk::GetSelection(kMainWindow, kTypeList);
  // The type combo's selection, not ChosenUnitTable's contents, decides whether a table is passed;
  // with no type chosen ConvertUnits gets nullptr and all three boxes are emptied.
  const bool chosen = type >= 0 && static_cast<std::size_t>(type) < page.UnitTables.size();
  const ConversionTexts shown = ConvertUnits(
      chosen ? &page.ChosenUnitTable : nullptr, tk::GetSelection(kMainWindow, kInputUnitList),
      tk::GetSelection(kMainWindow, kOutputUnitList), tk::GetText(kMainWindow, kValueBox),
      tk::GetText(kMainWindow, kInputUnitList), tk::GetText(kMainWindow, kOutputUnitList));
  tk::SetText(kMainWindow, kOutputBox, shown.output);
  tk::SetText(kMainWindow, kRateBox, shown.rate);
  tk::SetText(kMainWindow, kFullOutputBox, shown.fullOutput);
}

std::optional<int> FilterNumberInput(int character) {
  return NumberInputAnswer(character, tk::GetText(kMainWindow, kValueBox));
}

void BindConverterPage(ConverterPage& page) {
  // The handlers hold the page by reference, so the page must outlive the window's handlers.
  const auto recompute = [&page] { RecomputeConversion(page); };
  tk::OnListSelected(kMainWindow, kTypeList, [&page] { SelectUnitType(page); });
  tk::OnListSelected(kMainWindow, kInputUnitList, recompute);
  tk::OnListSelected(kMainWindow, kOutputUnitList, recompute);
  tk::OnTextChanged(kMainWindow, kValueBox, recompute);
  // FilterNumberInput reads the box as it stands before the typed character is inserted.
  tk::OnChar(kMainWindow, kValueBox, FilterNumberInput);
}

#pragma once
// The unit catalogue: unit types, their units and conversion factors, read
// from the unit lines of config.ini. Pure logic over GBK texts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

// The units of one type. factors[j] belongs to unitNames[j]; a malformed unit
// line can leave the two lists of different lengths.
struct UnitTable {
  TextList unitNames;
  TextList factors;  // decimal texts, read with TextToNumber at each use
};

// One list scan (start marker ... end marker, go on after the end marker)
// worked out once for the whole text: for start marker j, its piece
// [pieceBegin, pieceEnd) and the first start marker after the piece's end
// marker (next, kNoPiece: none). pieceEnd is kNoPiece when no end marker
// follows, and the scan ends there.
struct PieceChain {
  std::vector<std::size_t> starts;  // where the start marker matches, ascending
  std::vector<std::size_t> pieceBegin, pieceEnd, next;
  std::size_t endLength = 0;
};
inline constexpr std::size_t kNoPiece = static_cast<std::size_t>(-1);

// The units of every type, kept as where each type's block stands in the text
// config.ini had at start-up. A type's UnitTable is scanned from its block
// when it is asked for (UnitTableAt). Held this way the catalogue grows with
// the text, not with the sum of the blocks: blocks of a repeated type name
// overlap (in "A, X1, A, X2, A, X3 ..." every block of A starts at the first
// A), and copying each block's units would take memory that grows with the
// square of the file.
struct UnitTableList {
  std::string text;  // the text the blocks point into
  std::vector<std::size_t> blockBegin, blockEnd;
  PieceChain names, factors;
  std::size_t size() const { return blockBegin.size(); }
  bool empty() const { return blockBegin.empty(); }
};

struct UnitCatalogue {
  TextList typeNames;    // in the order of their header lines
  UnitTableList tables;  // tables holds the units of typeNames[k] as its entry k
};

// Builds the catalogue from the whole text of config.ini.
//
// Every type is a "    类型=" header up to its line break. A type's block runs
// from the FIRST occurrence of its header line anywhere in the text up to the
// first occurrence after it of the next type's header line (for the last
// type: ";//配置结束___"). Within the block the unit names are the pieces
// between "        名称=" and "‖", the factors those between "‖倍率=" and
// the line break, each list scanned on its own. Marker searches step over
// two-byte characters, at most 100000 pieces per list are taken, and a
// marker with no end marker after it ends that list.
//
// Time and memory grow with the size of the text.
UnitCatalogue ParseUnitCatalogue(std::string_view configText);

// The units of type k (0-based; an empty table for k out of range). The time
// grows with the size of that type's block.
UnitTable UnitTableAt(const UnitTableList& tables, std::size_t k);

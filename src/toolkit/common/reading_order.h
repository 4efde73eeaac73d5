#pragma once
// The order Tab visits a window's controls in: page after page, each page in
// reading order (rows from top to bottom, left to right within a row).
// Controls whose heights overlap stand in one row.
#include <cstddef>
#include <vector>

#include "toolkit/layout.h"

namespace tk::common {

// The positions in `rows` (the layout rows of the controls that take the
// focus, in table order) in the order Tab visits them.
std::vector<std::size_t> ReadingOrder(const std::vector<const ControlSpec*>& rows);

}  // namespace tk::common

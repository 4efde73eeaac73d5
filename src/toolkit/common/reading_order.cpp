/*
 * Computes the order in which Tab visits the controls. Positions are first sorted by page and top
 * edge. Controls whose vertical spans overlap are then grouped into numbered rows, and the result
 * is sorted by row and then by left edge.
 */
#include "toolkit/common/reading_order.h"

#include <algorithm>

namespace tk::common {

std::vector<std::size_t> ReadingOrder(const std::vector<const ControlSpec*>& rows) {
  std::vector<std::size_t> byTop(rows.size());
  for (std::size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
  // The stable sort keeps table order for controls with the same page and top.
  std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
    if (rows[a]->page != rows[b]->page) return rows[a]->page < rows[b]->page;
    return rows[a]->top < rows[b]->top;
  });
  // Rows: a control joins the row above while it starts before that row's
  // bottom edge.
  std::vector<int> rowOf(rows.size());
  int row = 0, rowBottom = 0;
  for (std::size_t i = 0; i < byTop.size(); ++i) {
    const ControlSpec& c = *rows[byTop[i]];
    const bool newPage = i == 0 || rows[byTop[i - 1]]->page != c.page;
    // Example: A at top 10, height 20, opens a row with bottom 30. B at top 25 joins it, since 25
    // < 30, and the bottom grows to max(30, 25 + B's height). C at top 30 opens a new row.
    if (newPage || c.top >= rowBottom) {
      ++row;
      rowBottom = c.top + c.height;
    } else {
      rowBottom = std::max(rowBottom, c.top + c.height);
    }
    rowOf[byTop[i]] = row;
  }
  std::vector<std::size_t> order = byTop;
  // Row numbers rise along byTop, so sorting by row keeps pages in order. Controls in one row with
  // equal left edges keep their byTop order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rowOf[a] != rowOf[b]) return rowOf[a] < rowOf[b];
    return rows[a]->left < rows[b]->left;
  });
  return order;
}

}  // namespace tk::common

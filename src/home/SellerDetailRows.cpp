/*
 * Counts the rows of the detail table and maps each one to its kind and index. Both functions
 * follow the same offsets, so a row count and its row kinds always agree.
 */
#include "home/SellerDetailRows.h"

int SellerDetailRows::count() const {
  // Shop mode: contact row, prize head and the prizes; no comments.
  if (!showsComments) return awards + 2;
  // For example, with 3 awards and comments there are 8 rows. Without comments there are 6, and
  // the comment head is the last row.
  if (awards == 0) return 4;
  return hasComments ? awards + 5 : awards + 3;
}

SellerDetailRows::Row SellerDetailRows::at(int row) const {
  if (row == 0) return {Kind::Contact, 0};
  if (row == 1) return {Kind::PrizeHead, 0};
  if (row >= 2 && row < awards + 2) return {Kind::Award, row - 2};
  if (!showsComments) return {Kind::None, 0};
  if (row == awards + 2) return {Kind::CommentHead, 0};
  if (row == awards + 3 || row == awards + 4) return {Kind::Comment, row - awards - 3};
  return {Kind::None, 0};
}

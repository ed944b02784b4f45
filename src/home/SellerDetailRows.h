#pragma once

// Which row of the detail's table shows what: the contact row, the prize
// head, one row per award, then in ad mode the comment head and the comment
// rows (two when there are comments, one otherwise, as long as the ad has
// awards; an ad without awards always has the head and one comment row).
// Shop mode ends after the awards.
struct SellerDetailRows {
  enum class Kind { Contact, PrizeHead, Award, CommentHead, Comment, None };
  struct Row {
    Kind kind;
    int index;  // the award's or the comment's index
  };

  int awards = 0;
  bool showsComments = false;
  bool hasComments = false;

  int count() const;
  Row at(int row) const;
};

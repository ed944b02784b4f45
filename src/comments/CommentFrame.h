#pragma once

#include <QRectF>
#include <QString>

// The block of one reply inside a comment's cell: its rectangle and whether
// it is a user's reply ("COMMON") or an official one ("GF").
struct CommentFrame {
  QRectF commentF;
  QString commentType;

  static CommentFrame getDataWithCommentF(const QRectF& rect, const QString& type) {
    return CommentFrame{rect, type};
  }
};

#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <functional>

#include "api/AdvDetailModel.h"
#include "platform/ui/TableView.h"

class Button;
class ImageView;
class Label;

// The price line of a prize row: runs of text, each in its own font and
// colour, on lines split at "\n".
class PriceLineView : public View {
  Q_OBJECT
 public:
  struct Run {
    QString text;
    QFont font;
    QColor color;
  };
  explicit PriceLineView(const QRectF& frame = QRectF()) : View(frame) {}
  void setRuns(const QList<Run>& runs, Qt::Alignment alignment);
  QList<Run> runs() const { return m_runs; }
  Qt::Alignment alignment() const { return m_alignment; }
  // The runs' texts joined.
  QString text() const;

 protected:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  QList<Run> m_runs;
  Qt::Alignment m_alignment = Qt::AlignLeft;
};

// One prize an advertiser puts up: picture, name, "可摇%@个", the price line
// (money, coins, both, or "已售罄") and two actions, detail ("详情") and
// purchase, reported through eventBlock with their event names.
class SellerAwardTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kReuseIdentifier;  // "kSellerAwardTableViewCellIdentify"
  static const QString kEventDetail;      // "SellerAwardTableViewCellEvent_detail"
  static const QString kEventPurchase;    // "SellerAwardTableViewCellEvent_purchase"
  static const QString kDetailWord;       // "详情", on the detail control
  static constexpr double kHeight = 100;

  SellerAwardTableViewCell();

  // Fills the row from one award.
  void updateAward(const SellerDetailAward& award);

  std::function<void(const QString& event, SellerAwardTableViewCell* cell)> eventBlock;
  void intoAwardDetailAction();
  void purchaseAction();

  ImageView* awardImage() const { return m_image; }
  Label* awardName() const { return m_name; }
  Label* shakeCount() const { return m_shakeCount; }
  PriceLineView* awardPrice() const { return m_price; }
  Button* intoAwardDetail() const { return m_detail; }
  Button* purchaseButton() const { return m_purchase; }
  // The detail control's picture: a pill with the word kDetailWord, in the
  // pressed picture while intoAwardDetail is held.
  ImageView* imageDetail() const { return m_imageDetail; }
  Label* detailWord() const { return m_detailWord; }
  ImageView* imagePurchase() const { return m_imagePurchase; }

 protected:
  void layoutSubviews() override;

 private:
  void setDetailPressed(bool pressed);

  ImageView* m_image;
  Label* m_name;
  Label* m_shakeCount;
  PriceLineView* m_price;
  Button* m_detail;
  Button* m_purchase;
  ImageView* m_imageDetail;
  Label* m_detailWord;
  ImageView* m_imagePurchase;
};

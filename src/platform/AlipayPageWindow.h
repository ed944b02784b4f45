#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The desktop payment app's window: the payment page's subject and amount
// with its four answers, or the page's refusal with one button. It knows
// nothing of the network: AlipayDesktopService feeds it.
class AlipayPageWindow : public QWidget {
  Q_OBJECT
 public:
  AlipayPageWindow();

  void showLoading();
  void showOrder(const QString& subject, const QString& totalFee);
  void showRefusal(const QString& message);
  // Buttons off while a choice is sent.
  void setBusy(bool busy);

 Q_SIGNALS:
  // 9000 pay, 8000 processing, 4000 fail, 6001 cancel.
  void choiceMade(int choice);
  void refusalAccepted();
  // The user closed the window.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* m_subject;
  QLabel* m_amount;
  QLabel* m_status;
  QList<QPushButton*> m_choices;
  QPushButton* m_back;
  bool m_closingByCode = false;

 public:
  // Closes without reporting closedByUser().
  void closeQuietly();
};

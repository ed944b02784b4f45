#pragma once

#include <QObject>
#include <functional>

// A layout constant a screen moves (a header's top distance, a box's height):
// setting it calls the view code that applies it.
class LayoutConstraint : public QObject {
  Q_OBJECT
 public:
  explicit LayoutConstraint(double constant = 0, std::function<void(double)> apply = {},
                            QObject* parent = nullptr)
      : QObject(parent), m_constant(constant), m_apply(std::move(apply)) {}
  double constant() const { return m_constant; }
  void setConstant(double constant) {
    m_constant = constant;
    if (m_apply) m_apply(constant);
  }

 private:
  double m_constant;
  std::function<void(double)> m_apply;
};

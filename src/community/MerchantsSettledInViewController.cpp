/*
 * Builds the merchant application form and sends it. viewDidLoad stacks four label-and-field rows
 * in a rounded white box, storing each field in the member its row points at, and adds a submit
 * button under the box that calls ensureIn. ensureIn closes the keyboard and stops at the first
 * empty field with a brief alert naming it. Otherwise it sends the four texts through OthersModel,
 * with a progress HUD shown until the answer arrives.
 */
#include "community/MerchantsSettledInViewController.h"

#include "api/OthersModel.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/FLNavBar.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"

namespace {
namespace st {
constexpr double kInset = 12;
constexpr double kTop = 16;
constexpr double kRowHeight = 48;
constexpr double kLabelWidth = 80;
constexpr double kFont = 15;
constexpr double kBoxRadius = 5;
constexpr double kButtonGap = 24;
constexpr double kButtonHeight = 44;
constexpr double kAlertSeconds = 1.0;
}  // namespace st
}  // namespace

void MerchantsSettledInViewController::viewDidLoad() {
  setTitle(QStringLiteral("商家入驻"));
  UIViewControllerFLNavBar::setLeftBarBackItemWhite(this);
  setNavigationBarShouldUpdateWithGlobalColor(true);
  view()->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  const QRectF b = view()->bounds();
  const double width = b.width() - 2 * st::kInset;

  // The box is exactly four rows tall: 4 × 48 = 192 points.
  auto* box = new View(QRectF(st::kInset, st::kTop, width, 4 * st::kRowHeight));
  box->setBackgroundColor(Qt::white);
  box->setCornerRadius(st::kBoxRadius);
  view()->addSubview(box);
  // Each row gives its label, its placeholder, the member that receives the created field, and its
  // keyboard; all four use the default keyboard.
  const struct {
    const char* label;
    const char* placeholder;
    TextField** field;
    KeyboardType keyboard;
  } rows[] = {
      {"公司名称", "请输入贵公司名称", &m_sellerName, KeyboardType::Default},
      {"公司类型", "请输入贵公司类型", &m_sellerType, KeyboardType::Default},
      {"联系人", "请输入联系人姓名", &m_sellerConnectName, KeyboardType::Default},
      {"联系方式", "请输入联系方式", &m_sellerConnectWay, KeyboardType::Default},
  };
  double y = 0;
  for (const auto& row : rows) {
    auto* label = new Label(QRectF(st::kInset, y, st::kLabelWidth, st::kRowHeight));
    label->setFont(Fonts::system(st::kFont));
    label->setTextColor(UIColorHexBinary::darkTextGrayColor());
    label->setText(QString::fromUtf8(row.label));
    box->addSubview(label);
    // The field starts to the right of the 80-point label and ends one inset short of the box's
    // right edge.
    auto* field = new TextField(QRectF(st::kInset + st::kLabelWidth, y,
                                       width - 2 * st::kInset - st::kLabelWidth, st::kRowHeight));
    field->setFont(Fonts::system(st::kFont));
    field->setPlaceholder(QString::fromUtf8(row.placeholder));
    field->setKeyboardType(row.keyboard);
    // Return only closes the keyboard; it does not move to the next field or submit the form.
    field->shouldReturn = [](TextField* f) {
      f->resignFirstResponder();
      return true;
    };
    box->addSubview(field);
    *row.field = field;
    y += st::kRowHeight;
    // A separator goes under every row except the last. After the fourth row y reaches 192, the
    // box height, so no line is drawn there.
    if (y < box->bounds().height()) {
      // The half-point line starts at the left inset, runs to the box's right edge, and is drawn
      // just above the row boundary.
      auto* line = new View(QRectF(st::kInset, y - 0.5, width - st::kInset, 0.5));
      line->setBackgroundColor(UIColorHexBinary::rowSeparatorColor());
      box->addSubview(line);
    }
  }

  m_submit = new Button(
      QRectF(st::kInset, box->frame().bottom() + st::kButtonGap, width, st::kButtonHeight));
  m_submit->setTitle(QStringLiteral("提交申请"));
  m_submit->setTitleColor(Qt::white);
  m_submit->setFont(Fonts::system(st::kFont + 1));
  m_submit->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_submit->setCornerRadius(st::kBoxRadius);
  QPointer<MerchantsSettledInViewController> self(this);
  // The guarded pointer keeps a tap that comes after the controller is gone from calling ensureIn.
  m_submit->addAction([self](Button*) {
    if (self) self->ensureIn();
  });
  view()->addSubview(m_submit);
}

void MerchantsSettledInViewController::ensureIn() {
  const QList<std::pair<TextField*, QString>> checks{
      {m_sellerName, QStringLiteral("请输入贵公司名称")},
      {m_sellerType, QStringLiteral("请输入贵公司类型")},
      {m_sellerConnectName, QStringLiteral("请输入联系人姓名")},
      {m_sellerConnectWay, QStringLiteral("请输入联系方式")},
  };
  // All four fields resign first, so the keyboard closes even when a check stops early.
  for (const auto& check : checks)
    check.first->resignFirstResponder();
  // Only the exactly empty text counts as missing; blanks are content.
  for (const auto& check : checks) {
    // Fields are checked in form order, so only the first missing one is reported.
    if (check.first->text().isEmpty()) {
      FLAlertView::autoRemoveAlert(QString(), check.second, st::kAlertSeconds);
      return;
    }
  }
  ProgressHUD::show();
  OthersModel::shareModel().shopIn(
      m_sellerName->text(), m_sellerType->text(), m_sellerConnectName->text(),
      m_sellerConnectWay->text(), [](const QString& msg, ResultStatus status) {
        // The callback does not touch the controller. Success shows a fixed message and failure
        // shows the server's message; the fields are not cleared in either case.
        FLAlertView::showAlertTitle(QString(), status ? QStringLiteral("恭喜您,申请成功!") : msg,
                                    {QStringLiteral("确定")});
        ProgressHUD::dismiss();
      });
}

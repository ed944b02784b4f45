#pragma once

#include <QString>
#include <functional>

#include "platform/ui/TableView.h"

class Button;
class Label;
class View;
class ViewController;

// The contact row at the top of the ad and shop detail: the ad's views,
// shakes and coins (ad mode only; the shop row shows the actions alone), and
// four ways to reach the advertiser: phone pop-up, address (copy or map),
// WeChat account (copy) and web site (copy or open in the browser).
class AdvDetailTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static const QString kReuseIdentifier;  // "kAdvDetailTableViewCellIdentify"
  static constexpr double kAdHeight = 140;
  static constexpr double kShopHeight = 77;

  // How the address is turned into a place on a map: the completion gets the
  // map page to open, or an error text. The default has no geocoding service
  // on this desktop and answers with an error.
  using Geocoder = std::function<void(
      const QString& address, std::function<void(const QString& mapUrl, const QString& error)>)>;
  static void setGeocoder(Geocoder geocoder);

  AdvDetailTableViewCell();

  // Ad mode shows the counts above the actions; shop mode the actions only.
  void setShowsCounts(bool shows);
  void setCounts(const QString& browse, const QString& shake, const QString& coin);
  void setPhoneNumber(const QString& phone) { m_phoneNumber = phone; }
  void setAddress(const QString& address) { m_address = address; }
  void setWeiChatNumber(const QString& number);
  void setOpendUrl(const QString& url);

  void callPhonePressed();
  void addressedPressed();
  void weiChatAction();
  void urlAction();

  Label* browseCount() const { return m_browse; }
  Label* shakeCount() const { return m_shake; }
  Label* coinCount() const { return m_coin; }
  Button* weiChat() const { return m_weiChat; }
  Label* weiChatLabel() const { return m_weiChatLabel; }
  Button* guanwang() const { return m_guanwang; }
  Label* guanwangLabel() const { return m_guanwangLabel; }
  Button* phoneButton() const { return m_phone; }
  Button* addressButton() const { return m_addressBtn; }

 protected:
  void layoutSubviews() override;

 private:
  Button* makeAction(const QString& caption, const QString& image, Label** label);
  void openMap();

  View* m_contentBackground;
  View* m_countsRow;
  Label* m_browse;
  Label* m_shake;
  Label* m_coin;
  Button* m_phone;
  Button* m_addressBtn;
  Button* m_weiChat;
  Button* m_guanwang;
  Label* m_phoneLabel = nullptr;
  Label* m_addressLabel = nullptr;
  Label* m_weiChatLabel = nullptr;
  Label* m_guanwangLabel = nullptr;
  bool m_showsCounts = true;
  QString m_phoneNumber;
  QString m_address;
  QString m_weiChatNumber;
  QString m_opendUrl;
};

#pragma once

#include <QImage>
#include <QList>

#include "UsercentreTestSupport.h"
#include "core/model/FLUserDefaultsKeys.h"
#include "core/net/FLEncrypt.h"
#include "core/net/ServerSettings.h"
#include "platform/ImagePicker.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Settle.h"
#include "platform/ui/Storyboard.h"

// An image picker that answers each pick, on the next turn, with the
// scripted result.
class ScriptedImagePicker : public ImagePicker {
 public:
  bool camera = false;
  PickedImage next{PickedImage::Outcome::Cancelled, QImage()};
  QList<SourceType> picks;

  bool isSourceTypeAvailable(SourceType source) const override {
    return source == SourceType::PhotoLibrary || camera;
  }
  void pick(SourceType source, QObject*, std::function<void(const PickedImage&)> done) override {
    picks << source;
    const PickedImage answer = next;
    MainQueue::main().post([answer, done] { done(answer); });
  }

  // A fixture picture: a colour gradient with some detail.
  static QImage fixture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        image.setPixel(x, y,
                       qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                            ((x ^ y) * 37) & 0xff));
    return image;
  }
};

// The account fixture with the scripted picker, the sample user signed in and
// a stored list of ad types.
class ProfileTest : public UsercentreTest {
 protected:
  void SetUp() override {
    UsercentreTest::SetUp();
    picker = std::make_shared<ScriptedImagePicker>();
    ImagePicker::setShared(picker);
  }
  void TearDown() override {
    ImagePicker::setShared(nullptr);
    UsercentreTest::TearDown();
  }
  static void storeTypes(const QStringList& names) {
    QVariantList list;
    for (int i = 0; i < names.size(); ++i)
      list << QVariantMap{{"typeid", QString::number(i + 1)}, {"typename", names.at(i)}};
    UserDefaults::standard().set(kUserDefaultsADTypeList, list);
  }
  // Presents a registered navigation over the root screen, once the screen
  // has settled; its top screen.
  ViewController* presentScreen(const QString& storyboard, const QString& identifier) {
    ViewController* made = Storyboard::instantiate(storyboard, identifier);
    if (!made) return nullptr;
    root->presentViewController(made, false);
    Settle::settle();
    auto* nav = dynamic_cast<NavigationController*>(made);
    return nav ? nav->topViewController() : made;
  }
  // The decrypted params of the last request to a mouser action ("" when
  // none came); an absent key is absent.
  QVariantMap lastParams(const QString& action) const {
    const HttpRequest request = lastRequest(action);
    const QString key = ServerSettings::shared().keyPair("user", action).desKey;
    QVariantMap plain;
    for (auto it = request.params.constBegin(); it != request.params.constEnd(); ++it) {
      const auto text = FLEncrypt::desDecrypt(it.value().toString(), key);
      plain.insert(it.key(), text ? *text : it.value());
    }
    return plain;
  }
  // The params of the last profile update.
  QVariantMap lastUpdate() const { return lastParams("updateUserDetail.do"); }
  int updates() const {
    int n = 0;
    for (const auto& r : server->received())
      if (r.path.endsWith("/updateUserDetail.do")) ++n;
    return n;
  }

  std::shared_ptr<ScriptedImagePicker> picker;
};

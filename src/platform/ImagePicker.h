#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// What a pick gave: a picture, nothing (the user cancelled), or a file that
// is not a readable picture.
struct PickedImage {
  enum class Outcome { Picked, Cancelled, Unreadable };
  Outcome outcome = Outcome::Cancelled;
  QImage image;  // set when Picked

  bool picked() const { return outcome == Outcome::Picked; }
};

// The phone's image picker: a picture from the camera or the photo library.
// Screens reach it through shared(); tests replace it with a double.
//
// Main thread only; the completion runs once, later, on the main thread.
class ImagePicker {
 public:
  enum class SourceType { Camera = 1, PhotoLibrary = 2 };

  virtual ~ImagePicker() = default;

  static ImagePicker& shared();
  // Replaces the shared picker; nullptr restores the desktop one.
  static void setShared(std::shared_ptr<ImagePicker> picker);

  virtual bool isSourceTypeAvailable(SourceType source) const = 0;
  // Lets the user choose a picture from `source`; the picker may show its
  // window over `presenter`. An unavailable source answers Cancelled.
  virtual void pick(SourceType source, QObject* presenter,
                    std::function<void(const PickedImage&)> completion) = 0;

  // Reads a picture file, turned upright as its metadata says. A missing or
  // unreadable file, or one that is no picture, gives Unreadable.
  static PickedImage readImageFile(const QString& path);
};

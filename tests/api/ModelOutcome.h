#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <any>
#include <type_traits>

#include "core/model/BaseModel.h"
#include "core/net/ResultStatus.h"
#include "platform/MainQueue.h"
#include "server/SandboxServer.h"

// Whether T is a list of records.
template <class T>
struct IsRecordList : std::false_type {};
template <class R>
struct IsRecordList<QList<R>> : std::is_base_of<BaseModel, R> {};

// What one model block received, and how often it was called. block() fits
// every model completion: (data of any type, msg, status) and (msg, status).
struct ModelOutcome {
  // The data as the block got it (read it with as<T>()).
  std::any typed;
  // The same data for dictionary checks: a dictionary or a raw value as it
  // came, a record as its dictionary, a list of records as their
  // dictionaries; other types give nothing here.
  QVariant data;
  QString msg;
  bool ok = false;
  ResultStatus status = ResultStatus::Failed;
  int calls = 0;

  struct Block {
    ModelOutcome* out;
    template <class T>
    void operator()(const T& d, const QString& m, ResultStatus k) const {
      out->typed = d;
      out->data = toVariant(d);
      out->record(m, k);
    }
    void operator()(const QString& m, ResultStatus k) const { out->record(m, k); }
  };
  Block block() { return Block{this}; }

  bool wait() {
    return sandboxWaitUntil([this] {
      MainQueue::main().drain();
      return calls > 0;
    });
  }

  template <class T>
  const T& as() const {
    return std::any_cast<const T&>(typed);
  }
  // Whether the block got something: a non-empty dictionary or list, or a
  // valid raw value (a failure hands over an empty one, or nothing).
  bool hasData() const {
    if (data.typeId() == QMetaType::QVariantMap) return !data.toMap().isEmpty();
    if (data.typeId() == QMetaType::QVariantList) return !data.toList().isEmpty();
    return data.isValid();
  }
  QVariantMap map() const { return data.toMap(); }
  // A list of records, or the "data" list of a dictionary.
  QVariantList list() const {
    if (data.typeId() == QMetaType::QVariantList) return data.toList();
    return data.toMap().value("data").toList();
  }

  template <class T>
  static QVariant toVariant(const T& d) {
    if constexpr (std::is_same_v<T, QVariant>)
      return d;
    else if constexpr (std::is_same_v<T, QVariantMap>)
      return d;
    else if constexpr (std::is_base_of_v<BaseModel, T>)
      return d.getDictionaryByAttributes();
    else if constexpr (IsRecordList<T>::value) {
      QVariantList items;
      for (const auto& item : d)
        items.append(item.getDictionaryByAttributes());
      return items;
    } else {
      return QVariant();
    }
  }

 private:
  void record(const QString& m, ResultStatus k) {
    msg = m;
    ok = k;
    status = k;
    ++calls;
  }
};

#pragma once

#include <cstdint>

// How a model request ended, handed to every result block beside the value
// and the message. Screens branch on it instead of comparing message texts.
//
//   model.load(reset, [](const QList<Item>& items, const QString& msg, ResultStatus status) {
//     if (status.is(ResultStatus::Superseded)) return;  // a reload replaced this load
//     if (!status) return showError(msg);               // failed: msg says why
//     show(items);
//   });
//
// It reads as true only for Ok, so a block written as (value, msg, bool ok)
// still compiles and sees every non-Ok end as a failure; and a model that
// passes true or false gives Ok or Failed.
class ResultStatus {
 public:
  enum Kind : std::uint8_t {
    Ok,              // the server answered with success
    Failed,          // a network failure or the server's refusal; msg says why
    Superseded,      // a newer request (a reload) replaced this one; show nothing
    AlreadyLoading,  // the same load is already under way; nothing was sent
  };

  constexpr ResultStatus(Kind kind) : m_kind(kind) {}            // NOLINT: implicit by design
  constexpr ResultStatus(bool ok) : m_kind(ok ? Ok : Failed) {}  // NOLINT

  constexpr Kind kind() const { return m_kind; }
  constexpr bool is(Kind kind) const { return m_kind == kind; }
  constexpr operator bool() const { return m_kind == Ok; }  // NOLINT: reads as "ok"

 private:
  Kind m_kind;
};

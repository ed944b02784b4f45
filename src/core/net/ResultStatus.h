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
// passes true or false gives Ok or Failed. The HTTP layer hands it to its
// blocks too (Ok, Failed or Unanswered), so a model can pass on how the
// transport ended.
class ResultStatus {
 public:
  enum Kind : std::uint8_t {
    Ok,      // the server answered with success
    Failed,  // a network failure or the server's refusal; msg says why
    // A request that went out whole and got no answer the app could read (the
    // connection closed or reset, the time ran out, an HTTP error, an
    // unreadable reply): the server may have carried it out. A failure to
    // every screen that does not ask; a screen whose request takes money, a
    // chance or a prize reads the figures it changes again before telling
    // the user. A request that never left (a refused connection, an unknown
    // host, a body never sent whole) is Failed.
    Unanswered,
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

/*
 * Turns a ParseError into display text, reports the error beneath it, and moves line numbers from
 * section-relative to document lines. Each function visits the `kind` variant with an overload set
 * that has one lambda per alternative, so adding an alternative means adding a lambda to each set.
 */
#include "quillsheet/error.hpp"

namespace quillsheet {

namespace {
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// Section adds nothing and shows the wrapped error's message as it is; SectionAt and Import put
// their line or path in front.
std::string ParseError::message() const {
  return std::visit(
      Overloaded{
          [](const SubheaderWithoutHeader&) { return std::string("subheader without an enclosing header"); },
          [](const StrayLine& e) { return "line outside any section: " + e.line; },
          [](const Section& e) { return e.source->message(); },
          [](const SectionAt& e) { return "line " + std::to_string(e.line) + ": " + e.source->message(); },
          [](const Import& e) { return "in import " + e.path + ": " + e.source->message(); },
      },
      kind);
}

// Section answers with its wrapped error's own source, not with the wrapped error, so it stays
// invisible in a cause chain.
const ErrorObject* ParseError::source() const {
  return std::visit(Overloaded{
                        [](const SubheaderWithoutHeader&) -> const ErrorObject* { return nullptr; },
                        [](const StrayLine&) -> const ErrorObject* { return nullptr; },
                        [](const Section& e) -> const ErrorObject* { return e.source->source(); },
                        [](const SectionAt& e) -> const ErrorObject* { return e.source.get(); },
                        [](const Import& e) -> const ErrorObject* { return e.source.get(); },
                    },
                    kind);
}

ParseError ParseError::shifted(std::size_t offset) const {
  if (const auto* at = std::get_if<SectionAt>(&kind)) {
    const std::size_t sum = offset + at->line;
    return ParseError(SectionAt{sum == 0 ? 0 : sum - 1, at->source});
  }
  return *this;
}

}  // namespace quillsheet

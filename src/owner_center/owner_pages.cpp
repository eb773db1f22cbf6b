/*
 * Gives each page and setup step its display text, as views of string literals that stay valid for
 * the whole run. A label need not match its enumerator: schedule shows "Tefillos".
 */
#include "owner_center/owner_pages.hpp"

namespace merovan {

std::string_view owner_page_label(OwnerPage page) {
    switch (page) {
        case OwnerPage::home: return "Home";
        case OwnerPage::tefillos: return "Tefillos";
        case OwnerPage::shiurim: return "Shiurim";
        case OwnerPage::weekly_content: return "Weekly content";
        case OwnerPage::donations: return "Donations";
        case OwnerPage::appearance: return "Appearance";
        case OwnerPage::location: return "Location";
        case OwnerPage::remote: return "Remote";
        case OwnerPage::advanced: return "Advanced";
    }
    // Reached only by a value that matches no case; leaving out a default lets compilers warn
    // about an unhandled page.
    return "Home";
}

std::string_view setup_step_label(SetupStep step) {
    switch (step) {
        case SetupStep::intro: return "Welcome";
        case SetupStep::location: return "Location";
        case SetupStep::appearance: return "Appearance";
        case SetupStep::schedule: return "Tefillos";
        case SetupStep::review: return "Finish";
    }
    return "Welcome";
}

}  // namespace merovan

// A text of the world that stands where it was read: a view into the buffer of its data
// file, which it keeps alive, so start-up copies none of the room texts.  A text the game
// sets itself gets a buffer of its own.  Copies share the buffer; the buffer goes when the
// last text that stands in it goes, so a view never outlives what it views.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace ostrel {

// A file's content in a buffer that texts read from it may go on sharing: `owner` keeps
// the bytes `text` views alive, whatever holds them.
struct SharedContent {
    std::shared_ptr<const void> owner;
    std::string_view text;

    static SharedContent of(std::string content) {
        auto own = std::make_shared<const std::string>(std::move(content));
        return {own, *own};
    }
};

class SharedText {
public:
    SharedText() = default;
    // `view` must lie inside what `buffer` keeps alive.
    SharedText(std::shared_ptr<const void> buffer, std::string_view view)
        : buffer_(view.empty() ? nullptr : std::move(buffer)), view_(view) {}
    explicit SharedText(std::string_view text) { *this = text; }

    SharedText& operator=(std::string_view text) {
        if (text.empty()) {
            buffer_.reset();
            view_ = {};
            return *this;
        }
        auto own = std::make_shared<const std::string>(text);
        view_ = *own;
        buffer_ = std::move(own);
        return *this;
    }
    SharedText& operator=(const std::string& text) { return *this = std::string_view(text); }
    SharedText& operator=(const char* text) { return *this = std::string_view(text); }

    std::string_view view() const { return view_; }
    operator std::string_view() const { return view_; }
    std::string str() const { return std::string(view_); }
    bool empty() const { return view_.empty(); }
    size_t size() const { return view_.size(); }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.view_ == b.view_; }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.view_ == b; }

private:
    std::shared_ptr<const void> buffer_;
    std::string_view view_;
};

std::ostream& operator<<(std::ostream& out, const SharedText& t);

}  // namespace ostrel

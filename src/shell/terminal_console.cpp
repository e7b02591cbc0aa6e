#include "shell/terminal_console.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <langinfo.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

#include "shell/cp437.h"
#include "shell/hangup.h"
#include "shell/viewport.h"
#include "world/screen_text.h"

namespace ostrel {

namespace {

// Console colour numbers to curses colour numbers.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void restore_and_reraise(int sig) {
    endwin();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

struct TerminalConsole::Impl {
    bool utf8 = false;
    bool colors16 = false;
    bool have_color = false;
    bool pair_ready[257] = {};
    uint64_t drawn_version = ~0ull;
    int top = 1;  // the window's first screen row when the terminal is shorter than the screen
    bool told_widescreen = false;  // the note that widescreen does not fit was said
    bool note_up = false;          // ... and stands on the last row until the next key
    std::deque<int> waiting;  // keys typed while the terminal was too small to show the game
};

namespace {

// How long a poll waits for a key before it answers that none came.  The game's poll loops
// only wait for a key, so a poll may sleep: the process stays idle instead of spinning.
constexpr int kPollWaitMs = 500;

}  // namespace

TerminalConsole::TerminalConsole(TerminalOptions options) : impl_(std::make_unique<Impl>()), options_(options) {
    std::setlocale(LC_ALL, "");
    const char* cs = nl_langinfo(CODESET);
    impl_->utf8 = cs && std::strcmp(cs, "UTF-8") == 0;
    if (!std::getenv("ESCDELAY")) set_escdelay(25);
    initscr();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // SIGHUP and SIGTERM are the game's own (see hangup.h): they save first.
    std::signal(SIGINT, restore_and_reraise);
    if (options_.color && has_colors()) {
        start_color();
        impl_->have_color = true;
        impl_->colors16 = COLORS >= 16 && COLOR_PAIRS >= 257;
    }
    keep_scrollback();
}

TerminalConsole::~TerminalConsole() {
    // Keys typed while the game was ending (during the credits, say) are dropped here, so
    // they do not reach the shell after the program.
    flushinp();
    endwin();
    std::signal(SIGINT, SIG_DFL);
}

namespace {

// A frame around a window: line-drawing glyphs through the wide-character calls in a UTF-8
// locale, plain ASCII elsewhere; never the terminal's alternate character set, which many
// terminal descriptions get wrong (the frame then reads "lqqqk").
void draw_frame(WINDOW* w, bool utf8) {
    if (!utf8) {
        wborder(w, '|', '|', '-', '-', '+', '+', '+', '+');
        return;
    }
    auto glyph = [](wchar_t ch) {
        cchar_t cc;
        const wchar_t text[2] = {ch, 0};
        setcchar(&cc, text, A_NORMAL, 0, nullptr);
        return cc;
    };
    const cchar_t v = glyph(L'\u2502'), h = glyph(L'\u2500'), tl = glyph(L'\u250C'), tr = glyph(L'\u2510'),
                  bl = glyph(L'\u2514'), br = glyph(L'\u2518');
    wborder_set(w, &v, &v, &h, &h, &tl, &tr, &bl, &br);
}

// Code page 437 text into a window at (row, col), at most `room` cells.
void put_text(WINDOW* w, int row, int col, std::string_view cp437, int room, bool utf8) {
    if (room <= 0) return;
    if (cp437.size() > static_cast<size_t>(room)) cp437 = cp437.substr(0, static_cast<size_t>(room));
    if (utf8) {
        std::wstring wide;
        for (unsigned char c : cp437) wide.push_back(static_cast<wchar_t>(cp437_to_unicode(c)));
        mvwaddwstr(w, row, col, wide.c_str());
    } else {
        std::string ascii;
        for (unsigned char c : cp437) ascii.push_back(cp437_ascii(c));
        mvwaddstr(w, row, col, ascii.c_str());
    }
}

}  // namespace

int TerminalConsole::attr_for(uint16_t a) {
    int fg = a & 15, bg = (a >> 4) & 15;
    if (!impl_->have_color) return bg != 0 ? A_REVERSE : (fg > 7 ? A_BOLD : 0);
    if (impl_->colors16) {
        int pair = fg + bg * 16 + 1;
        if (!impl_->pair_ready[pair]) {
            init_pair(static_cast<short>(pair), static_cast<short>(kCursesColor[fg & 7] + (fg & 8)),
                      static_cast<short>(kCursesColor[bg & 7] + (bg & 8)));
            impl_->pair_ready[pair] = true;
        }
        return COLOR_PAIR(pair);
    }
    // Eight colours: bright foregrounds become bold.
    int pair = (fg & 7) + (bg & 7) * 8 + 1;
    if (!impl_->pair_ready[pair]) {
        init_pair(static_cast<short>(pair), kCursesColor[fg & 7], kCursesColor[bg & 7]);
        impl_->pair_ready[pair] = true;
    }
    return COLOR_PAIR(pair) | (fg & 8 ? A_BOLD : 0);
}

bool TerminalConsole::big_enough() { return COLS >= kMinTermCols && LINES >= kMinTermRows; }

void TerminalConsole::draw_cells() {
    const Screen& s = screen();
    const Viewport view = fit_rows(s.rows(), LINES, kept_top_rows(), s.cursor_row(), impl_->top);
    impl_->top = view.top;
    for (int r = 0; r < view.shown; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const Cell& cell = s.at(view.screen_row(r + 1), c + 1);
            int a = attr_for(cell.attr);
            if (impl_->utf8) {
                wchar_t w[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
                if (cell.ch == 0) w[0] = L' ';
                cchar_t cc;
                setcchar(&cc, w, static_cast<attr_t>(a & ~A_COLOR), static_cast<short>(PAIR_NUMBER(a)), nullptr);
                mvadd_wch(r, c, &cc);
            } else {
                mvaddch(r, c, static_cast<chtype>(static_cast<unsigned char>(cp437_ascii(cell.ch))) | a);
            }
        }
    }
    if (s.rows() == kWideRows && LINES < kWideRows && !impl_->told_widescreen) {
        impl_->told_widescreen = true;
        impl_->note_up = true;
    }
    if (impl_->note_up) {
        attron(A_REVERSE);
        mvaddstr(LINES - 1, 0, widescreen_short_note(LINES).c_str());
        clrtoeol();
        attroff(A_REVERSE);
    }
    curs_set(s.cursor_visible() ? 1 : 0);
    move(std::max(0, view.term_row(s.cursor_row()) - 1), s.cursor_col() - 1);
}

void TerminalConsole::present() {
    stream().flush();  // a transcript keeps up with the screen
    if (!big_enough()) {
        erase();
        // Word by word within the terminal's width, however narrow.
        const std::string msg = too_small_message(COLS, LINES);
        int row = 0;
        std::string line;
        for (size_t at = 0; at <= msg.size(); ++at) {
            const size_t end = std::min(msg.find(' ', at), msg.size());
            const std::string word = msg.substr(at, end - at);
            if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
                mvaddnstr(row++, 0, line.c_str(), COLS);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            at = end;
        }
        if (!line.empty()) mvaddnstr(row, 0, line.c_str(), COLS);
        refresh();
        return;
    }
    if (impl_->drawn_version != screen().version()) {
        draw_cells();
        impl_->drawn_version = screen().version();
    }
    refresh();
}

int TerminalConsole::translate(int r, wint_t ch) {
    if (r == KEY_CODE_YES) {
        switch (ch) {
            case KEY_ENTER: return kKeyEnter;
            case KEY_BACKSPACE: return kKeyBackspace;
            case KEY_F(1): return kKeyF1;
            case KEY_LEFT: return kKeyLeft;
            case KEY_RIGHT: return kKeyRight;
            case KEY_UP: return kKeyUp;
            case KEY_DOWN: return kKeyDown;
            case KEY_HOME: return kKeyHome;
            case KEY_END: return kKeyEnd;
            case KEY_DC: return kKeyDelete;
            case KEY_PPAGE:
            case KEY_SPREVIOUS: return kKeyPageUp;
            case KEY_NPAGE:
            case KEY_SNEXT: return kKeyPageDown;
            default: return kKeyNone;
        }
    }
    if (ch == '\n' || ch == '\r') return kKeyEnter;
    if (ch == 8 || ch == 127) return kKeyBackspace;
    if (ch == 27) return kKeyEscape;
    if (ch < 32) return static_cast<int>(ch);  // control keys: the line editor's Ctrl-A, Ctrl-U, ...
    if (ch < 127) return static_cast<int>(ch);
    int b = unicode_to_cp437(static_cast<char32_t>(ch));
    return b >= 128 ? b : kKeyNone;
}

int TerminalConsole::next_key(bool block) {
    for (;;) {
        if (hangup_signal()) return kKeyHangup;
        present();
        if (big_enough() && !impl_->waiting.empty()) {
            int k = impl_->waiting.front();
            impl_->waiting.pop_front();
            return k;
        }
        // A blocking read, or one that gives up after a while: never a busy loop.
        timeout(block ? -1 : kPollWaitMs);
        wint_t ch = 0;
        int r = get_wch(&ch);
        if (r == ERR) {
            // A window closed without its signal reaching the game: every read fails at
            // once, and the game would spin on them.
            if (!hangup_signal() && terminal_gone(0)) note_hangup();
            if (hangup_signal()) return kKeyHangup;
            if (!block) return kKeyNone;
            continue;
        }
        if (r == KEY_CODE_YES && ch == KEY_RESIZE) {
            impl_->drawn_version = ~0ull;
            clear();
            continue;
        }
        int k = translate(r, ch);
        if (k == kKeyNone) continue;
        if (impl_->note_up) {
            impl_->note_up = false;
            impl_->drawn_version = ~0ull;
        }
        if (!big_enough()) {
            // Kept until the player can see the screen they answer.
            impl_->waiting.push_back(k);
            if (!block) return kKeyNone;
            continue;
        }
        return k;
    }
}

size_t TerminalConsole::recall_rows() const { return static_cast<size_t>(std::max(1, LINES - 1)); }

void TerminalConsole::show_recall(const RecallPage& page) {
    erase();
    attron(A_REVERSE);
    mvaddnstr(0, 0, page.header.c_str(), COLS);
    clrtoeol();
    attroff(A_REVERSE);
    int row = 1;
    for (const std::string& line : page.lines) {
        if (impl_->utf8) {
            mvaddstr(row++, 0, line.c_str());
        } else {
            // Outside a UTF-8 locale only the plain letters are drawn as they are.
            std::string ascii;
            for (unsigned char c : line)
                if (c < 128) ascii.push_back(static_cast<char>(c));
                else if ((c & 0xC0) != 0x80) ascii.push_back('?');
            mvaddnstr(row++, 0, ascii.c_str(), COLS);
        }
    }
    curs_set(0);
    refresh();
}

void TerminalConsole::end_recall() {
    // The game's screen was never touched: it is drawn again as it stands.
    impl_->drawn_version = ~0ull;
    clear();
    present();
}

void TerminalConsole::drop_typed_ahead() {
    impl_->waiting.clear();
    flushinp();
}

void TerminalConsole::pause(int ms) {
    present();
    if (ms > 0) napms(ms);
}

void TerminalConsole::set_title(std::string_view title) {
    // xterm-style title; terminals that do not know it ignore it.
    if (!impl_->utf8 && !std::getenv("TERM")) return;
    std::string seq = "\033]0;" + std::string(title) + "\007";
    putp(seq.c_str());
}

void TerminalConsole::message_box(std::string_view caption, const std::vector<std::string>& lines) {
    // The box stands for a modal dialogue with a button: say how it closes.
    static constexpr std::string_view kHint = " Press any key ";
    size_t width = std::max(caption.size(), kHint.size()) + 4;
    for (const auto& l : lines) width = std::max(width, l.size() + 4);
    width = std::min<size_t>(width, kCols - 2);
    int h = static_cast<int>(lines.size()) + 4;
    int top = std::max(0, (std::min(LINES, kRows) - h) / 2);
    int left = (kCols - static_cast<int>(width)) / 2;
    stream().box(caption, lines, 15, 0);
    present();
    WINDOW* w = newwin(h, static_cast<int>(width), top, left);
    if (!w) return;
    draw_frame(w, impl_->utf8);
    const int room = static_cast<int>(width) - 4;
    put_text(w, 0, 2, caption, room, impl_->utf8);
    for (size_t i = 0; i < lines.size(); ++i) put_text(w, static_cast<int>(i) + 2, 2, lines[i], room, impl_->utf8);
    put_text(w, h - 1, (static_cast<int>(width) - static_cast<int>(kHint.size())) / 2, kHint,
             static_cast<int>(kHint.size()), impl_->utf8);
    wrefresh(w);
    timeout(-1);
    wint_t ch;
    if (!hung_up() && !hangup_signal()) get_wch(&ch);
    delwin(w);
    impl_->drawn_version = ~0ull;
    touchwin(stdscr);
    present();
}

void TerminalConsole::splash(std::string_view title, std::string_view line) {
    std::vector<std::string> lines{std::string(line)};
    int h = 5, width = static_cast<int>(std::max(title.size(), line.size())) + 6;
    std::vector<std::string> stream_lines{std::string(title)};
    if (!line.empty()) stream_lines.emplace_back(line);
    stream().lines(stream_lines, 15, 0);
    present();
    WINDOW* w = newwin(h, width, 9, (kCols - width) / 2);
    if (!w) return;
    draw_frame(w, impl_->utf8);
    put_text(w, 1, 3, title, width - 6, impl_->utf8);
    put_text(w, 2, 3, line, width - 6, impl_->utf8);
    wrefresh(w);
    delwin(w);
    impl_->drawn_version = ~0ull;
}

}  // namespace ostrel

// Last in this file: term.h defines macros with everyday names (lines, columns, ...).
#include <term.h>

namespace ostrel {

std::string plain_terminal_note(const std::string& term_name) {
    const std::string what = term_name.empty() ? std::string("TERM is not set") : "TERM=" + term_name;
    return break_lines(what + ": plain text, no full screen. For the full screen, start with TERM=xterm-256color.");
}

bool terminal_can_address_cursor(std::string& term_name) {
    const char* term = std::getenv("TERM");
    term_name = term && *term ? term : "";
    if (term_name.empty()) return false;
    int err = 0;
    // Asked of the terminal description alone; the screen is not touched yet.
    if (setupterm(term, 1, &err) != OK) return false;
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool generic = tigetflag(const_cast<char*>("gn")) > 0 || tigetflag(const_cast<char*>("hc")) > 0;
    const bool can = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && !generic;
    del_curterm(cur_term);
    return can;
}

}  // namespace ostrel

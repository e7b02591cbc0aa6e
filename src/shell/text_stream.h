// The screen read as a stream of lines: what `--headless` and `--plain` print, what a
// transcript file keeps and what the tests read.  It carries what the screen shows, once,
// in reading order: text written somewhere else on the screen starts a new line, text
// further along the same row stays on that row, invisible text (foreground = background)
// and fixed cells that change nothing visible are left out.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

class Screen;

struct TextRun {
    std::string text;  // code page 437 bytes; "\n" runs mark line breaks
    int fg, bg;
};

class TextStream {
public:
    // Receives the stream as UTF-8.
    using Sink = std::function<void(std::string_view)>;

    // A live sink has already shown each typed line key by key (an interactive terminal),
    // so the finished line is not sent to it again.
    void add_sink(Sink sink, bool live = false) {
        flush();
        sinks_.push_back({std::move(sink), live});
        live_ = live_ || live;
    }
    // The sinks are given the text gathered since the last flush, in one piece: a turn's
    // text costs one write, not one per piece.  The console flushes before it waits for a
    // key or pauses, and when it closes.
    void flush();
    void keep_runs(bool keep) { keep_runs_ = keep; }
    const std::vector<TextRun>& runs() const { return runs_; }
    void clear_runs() { runs_.clear(); }
    std::string text() const;

    // Text printed at screen cell (row, col), the cursor ending at (end_row, end_col); the
    // console gives it line by line, so it holds no line break.
    void text(std::string_view cp437, int fg, int bg, int row, int col, int end_row, int end_col);
    // A typed line, where the stream was settled when typing started.
    void typed(std::string_view cp437, int fg, int bg, int end_row, int end_col);
    // Fixed cells written at (row, col): `before` and `after` are what the cells showed.
    void fixed_cells(std::string_view after, std::string_view before, int fg, int bg, int row, int col);
    // A line break at the cursor, which is now at (row, col).
    void newline(int row, int col, int fg, int bg);
    // Both in one step: text printed at (row, col) in `fg` on `bg`, then a line break in
    // `break_fg` on `bg` that leaves the cursor at (next_row, next_col).
    void line(std::string_view cp437, int fg, int bg, int row, int col, int break_fg, int next_row, int next_col);
    // The cursor was put somewhere: text there is placed, not running on.
    void jump() { jumped_ = true; }
    // The screen was cleared or replaced: what comes next starts a line of its own.
    void break_line();
    // Brings the stream to the cell where typing is about to start.
    void settle_at(int row, int col, int fg, int bg);
    // Lines that are not screen cells: boxes, splashes, stored screens.
    void lines(const std::vector<std::string>& lines, int fg, int bg);
    // A message box: its caption in brackets on a line of its own, then its lines.
    void box(std::string_view caption, const std::vector<std::string>& lines, int fg, int bg);
    // How many pieces of text the stream has carried (line breaks not counted).
    size_t pieces() const { return pieces_; }

private:
    // Line: a piece of a printed line, which holds no line break; Typed: a typed line.
    enum class Piece { Line, Any, Typed };
    void emit(std::string_view cp437, int fg, int bg, Piece kind = Piece::Any);
    void emit_break(int fg, int bg);
    // The pieces of a text that runs over more than one row.
    void emit_laid_out(std::string_view cp437, int fg, int bg, int col);
    // What text() and newline() do, without settling where the text ended: false when
    // the text carried nothing.
    bool put_text(std::string_view cp437, int fg, int bg, int row, int col);
    void put_break(int row, int col, int fg, int bg);
    // What readers get of a piece: `pad` blanks owed before it, then the piece.
    void to_readers(size_t pad, std::string_view cp437, Piece kind);
    // Continues the current line at (row, col), or starts a new one.
    void move_to(int row, int col, int fg, int bg);
    struct SinkEntry {
        Sink sink;
        bool live;
    };
    std::vector<SinkEntry> sinks_;
    bool live_ = false;  // one of the sinks is live
    // Text not yet given to the sinks: code page 437 and line breaks.
    std::string pending_;
    bool keep_runs_ = false;
    std::vector<TextRun> runs_;
    bool line_open_ = false;
    // Where the text sent last ended on the screen; row 0 when unknown.
    int row_ = 0, col_ = 0;
    // Blanks owed before the next text on this line (a jump along the row).
    size_t pad_ = 0;
    // Only invisible text since the last line break: its line break is not shown either.
    bool hidden_line_ = false;
    bool jumped_ = false;
    size_t pieces_ = 0;
    // Blanks at the end of the line that the sinks have not been given yet.
    size_t held_ = 0;
    // The sinks' line so far held only rules and frames, which they were not given.
    bool rule_only_line_ = false;
    // The sinks' line so far holds words.
    bool words_on_line_ = false;
};

}  // namespace ostrel

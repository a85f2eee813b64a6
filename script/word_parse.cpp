/*
 * Splits script text into tokens for the syntax tree with a byte-by-byte state machine in Parse.
 * State 0 picks a token kind from the first byte, and further states finish two-byte operators,
 * comments, identifiers, numbers, quoted strings, double-byte punctuation and line ends. Every
 * token passes through Emit, which turns identifiers that match a word operator or a reserved word
 * into those kinds. Parse returns false and records an error position on a byte that no state
 * accepts, or when the input ends inside a token; tokens scanned before that point stay in the
 * list.
 */
#include "script/word_parse.h"

#include "platform/text_codec.h"
#include "platform/ascii_text.h"

namespace tagpress {

namespace {

struct TWord {
  std::string_view name;
  int16_t code;
};

// The word operators, recognised wherever an identifier ends.
constexpr TWord kWordOperators[] = {
    {"and", opAnd}, {"or", opOr},   {"not", opNot}, {"shl", opShl},
    {"shr", opShr}, {"xor", opXor}, {"mod", opMod}, {"in", opIn},
};

// The reserved words with their codes.
constexpr TWord kReservedWords[] = {
    {"FUNCTION", rwFunction},
    {"END", rwEnd},
    {"IF", rwIf},
    {"ELSE", rwElse},
    {"THEN", rwThen},
    {"ENDIF", rwEndIf},
    {"WHILE", rwWhile},
    {"WEND", rwWend},
    {"FOR", rwFor},
    {"TO", rwTo},
    {"DOWNTO", rwDownTo},
    {"NEXT", rwNext},
    {"DIM", rwDim},
    {"AS", rwAs},
    {"BYVAR", rwByVar},
    {"CONST", rwConst},
    {"CASE", rwCase},
    {"ENDCASE", rwEndCase},
    {"TRY", rwTry},
    {"EXCEPT", rwExcept},
    {"FINALLY", rwFinally},
    {"ENDTRY", rwEndTry},
    {"PRIVATE", rwPrivate},
    {"PUBLIC", rwPublic},
    {"PROTECTED", rwProtected},
};

int16_t FindWord(const TWord* words, size_t count, std::string_view name) {
  // No listed word is longer than nine letters (PROTECTED), so longer names skip the scan.
  // Matching ignores ASCII case, and 0 means no match.
  if (name.size() > 9) return 0;
  for (size_t i = 0; i < count; ++i) {
    if (SameTextAscii(words[i].name, name)) return words[i].code;
  }
  return 0;
}

// Full-width punctuation (GB 2312 rows 1 and 3) read as its ASCII twin.
struct TFullWidthMark {
  unsigned char lead, trail;
  uint8_t kind;
  int16_t code;
};

// Looked up by lead and trail byte in states 41 and 42; a pair not listed stops the scan with an
// error.
constexpr TFullWidthMark kFullWidthMarks[] = {
    {0xA1, 0xB2, wtLeftParen, 0},          // 〔
    {0xA1, 0xB3, wtRightParen, 0},         // 〕
    {0xA1, 0xC1, wtOperator, opMul},       // ×
    {0xA1, 0xC2, wtOperator, opDiv},       // ÷
    {0xA1, 0xD9, wtOperator, opNotEqual},  // ≠
    {0xA1, 0xDC, wtOperator, opLessEqual},     // ≤
    {0xA1, 0xDD, wtOperator, opGreaterEqual},  // ≥
    {0xA3, 0xA8, wtLeftParen, 0},          // （
    {0xA3, 0xA9, wtRightParen, 0},         // ）
    {0xA3, 0xAB, wtOperator, opAdd},       // ＋
    {0xA3, 0xAD, wtOperator, opSub},       // －
    {0xA3, 0xBC, wtOperator, opLess},      // ＜
    {0xA3, 0xBD, wtOperator, opEqual},     // ＝
    {0xA3, 0xBE, wtOperator, opGreater},   // ＞
};

const TFullWidthMark* FindFullWidthMark(unsigned char lead, unsigned char trail) {
  for (const TFullWidthMark& mark : kFullWidthMarks)
    if (mark.lead == lead && mark.trail == trail) return &mark;
  return nullptr;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A lead byte opens a double-byte character inside an identifier, and the next byte in the trail
// range completes it.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0xA0) || (c >= 0xAA && c <= 0xFE); }
bool IsTrailByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

const std::string& WordKindDisplayName(int kind) {
  static const std::string kNames[] = {
      GBK("无"),     GBK("字符串"),   GBK("操作符"), GBK("数字"),     GBK("左括号"),
      GBK("右括号"), GBK("圆点"),     GBK("逗号"),   GBK("标识符"),   GBK("保留字"),
      GBK("冒号"),   GBK("行结束符"), GBK("宏标记"), GBK("左中括号"), GBK("右中括号"),
  };
  // Kinds outside the 15 names fall back to the first name.
  if (kind < 0 || kind > 14) return kNames[0];
  return kNames[kind];
}

const std::string& ReservedWordDisplayName(int code) {
  static const std::string kNames[] = {
      GBK("无"), "Function", "End",    "If",      "Else",   "Then",    "EndIf",  "While",     "Wend",
      "For",     "To",       "DownTo", "Next",    "Dim",    "As",      "ByVar",  "Const",     "Case",
      "EndCase", "Try",      "Except", "Finally", "EndTry", "Private", "Public", "Protected",
  };
  // Codes outside the 26 names fall back to the first name, which also stands for code 0.
  if (code < 0 || code > 25) return kNames[0];
  return kNames[code];
}

void TkxScriptWordParse::Emit(uint8_t kind, int16_t code, std::string text, int32_t line, int32_t column,
                              int32_t position) {
  if (kind == wtIdentifier) {
    // Word operators are recognised even after a dot and lose their text. Reserved words are not
    // recognised there, so in "obj.End" End stays an identifier naming a property.
    if (int16_t op = FindWord(kWordOperators, std::size(kWordOperators), text)) {
      kind = wtOperator;
      code = op;
      text.clear();
    } else if (tokens_.empty() || tokens_.back().Kind != wtDot) {
      if (int16_t word = FindWord(kReservedWords, std::size(kReservedWords), text)) {
        kind = wtReserved;
        code = word;
      }
    }
  }
  tokens_.push_back(TWordNode{kind, code, std::move(text), line, column, position});
}

bool TkxScriptWordParse::Parse(std::string_view text) {
  tokens_.clear();
  error_pos_ = 0;
  // The appended line break gives every last token a byte that ends it.
  std::string d;
  d.reserve(text.size() + 2);
  d.append(text);
  d.append("\r\n");

  // Positions are 1-based and count the bytes as written; escapes that a
  // string drops are counted in `removed`, so the error position the caller
  // sees (in the text after escape deletion) is p - removed.
  const int64_t n = static_cast<int64_t>(d.size());
  int64_t removed = 0;
  std::string literal;  // the content of the string being scanned
  int64_t p = 1;  // next byte to examine
  int64_t b = 1;  // token start
  int state = 0;
  int32_t line = 1;
  int32_t column = 0;  // steps within the line
  unsigned char lead = 0;
  // `at` and `slice` take 1-based positions to match the token positions.
  auto at = [&d](int64_t pos) { return static_cast<unsigned char>(d[static_cast<size_t>(pos - 1)]); };
  auto slice = [&d](int64_t from, int64_t to) {  // bytes from..to, 1-based, inclusive
    return to < from ? std::string()
                     : d.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
  };
  auto emit = [&](uint8_t kind, int16_t code, std::string token_text = std::string()) {
    Emit(kind, code, std::move(token_text), line, column, static_cast<int32_t>(b));
    // State -1 tells the end of the loop to return to state 0 and start the next token at p.
    state = -1;
  };
  bool failed = false;

  // A step that emits without advancing p leaves the byte to be read again in state 0; column
  // counts steps, so such a byte is counted twice.
  while (p <= n && b <= n && !failed) {
    ++column;
    const unsigned char x = at(p);
    switch (state) {
      case 0:
        switch (x) {
          // These bytes are skipped by moving the token start past them.
          case 7:
          case ' ':
            b = p + 1;
            ++p;
            break;
          case '\r':
            // A carriage return starts a line end; state 100 then consumes the line feeds that
            // follow.
            state = 100;
            ++p;
            break;
          case '(':
            emit(wtLeftParen, 0);
            ++p;
            break;
          case ')':
            emit(wtRightParen, 0);
            ++p;
            break;
          case ',':
            emit(wtComma, 0);
            ++p;
            break;
          case '.':
            emit(wtDot, 0);
            ++p;
            break;
          case ':':
            emit(wtColon, 0);
            ++p;
            break;
          case '&':
            emit(wtMacroMark, 0);
            ++p;
            break;
          case '[':
            emit(wtLeftBracket, 0);
            ++p;
            break;
          case ']':
            emit(wtRightBracket, 0);
            ++p;
            break;
          case '+':
            emit(wtOperator, opAdd);
            ++p;
            break;
          case '-':
            emit(wtOperator, opSub);
            ++p;
            break;
          case '*':
            emit(wtOperator, opMul);
            ++p;
            break;
          case '^':
            emit(wtOperator, opPower);
            ++p;
            break;
          case '=':
            emit(wtOperator, opEqual);
            ++p;
            break;
          case '\\':
            emit(wtOperator, opIntDiv);
            ++p;
            break;
          case '/':
            // A '/' may start a '//' comment, so the choice waits one byte.
            state = 15;
            ++p;
            break;
          case '<':
            state = 30;
            ++p;
            break;
          case '>':
            state = 20;
            ++p;
            break;
          case '{':
            // A '{' comment runs up to and including the next '}', however many bytes lie between.
            state = 17;
            ++p;
            break;
          case '"':
            state = 70;
            literal.clear();
            ++p;
            break;
          case '\'':
            state = 75;
            literal.clear();
            ++p;
            break;
          case 0xA1:
            state = 41;
            ++p;
            break;
          case 0xA3:
            state = 42;
            ++p;
            break;
          default:
            if (IsDigit(x)) {
              state = 50;
              ++p;
            } else if (IsAsciiLetter(x) || x == '_') {
              state = 40;
              lead = 0;
              ++p;
            } else if (IsLeadByte(x)) {
              state = 40;
              lead = x;
              ++p;
            } else {
              // A byte that no token can start stops the scan; the position leaves out escape
              // bytes dropped from earlier strings.
              error_pos_ = static_cast<int32_t>(p - removed);
              failed = true;
            }
        }
        break;
      case 15:
        if (x == '/') {
          state = 16;
          ++p;
        } else {
          // With no second slash, division is emitted and the byte is left for state 0.
          emit(wtOperator, opDiv);
        }
        break;
      case 16:
        if (x == '\r') {
          // The carriage return is left unread, so the comment is still followed by its line end.
          state = -1;
        } else {
          ++p;
        }
        break;
      case 17:
        ++p;
        if (x == '}') state = -1;
        break;
      case 20:
        if (x == '=') {
          emit(wtOperator, opGreaterEqual);
          ++p;
        } else {
          // The byte after '>' is consumed only when it is '='; otherwise state 0 reads it again.
          emit(wtOperator, opGreater);
        }
        break;
      case 30:
        if (x == '>') {
          emit(wtOperator, opNotEqual);
          ++p;
        } else if (x == '=') {
          emit(wtOperator, opLessEqual);
          ++p;
        } else {
          emit(wtOperator, opLess);
        }
        break;
      case 40:
        // A pending lead byte makes the next byte in the trail range part of the same character.
        if (lead != 0 && IsTrailByte(x)) {
          lead = 0;
          ++p;
        } else if (lead == 0 && IsLeadByte(x)) {
          lead = x;
          ++p;
        } else if (IsAsciiLetter(x) || IsDigit(x) || x == '_') {
          ++p;
        } else {
          // The name ends at the first byte outside these rules; its text runs from b to p-1, and
          // the byte that ended it is read again in state 0.
          emit(wtIdentifier, 0, slice(b, p - 1));
        }
        break;
      case 41:
      case 42:
        if (const TFullWidthMark* mark = FindFullWidthMark(state == 41 ? 0xA1 : 0xA3, x)) {
          emit(mark->kind, mark->code);
          ++p;
        } else {
          error_pos_ = static_cast<int32_t>(p - removed);
          failed = true;
        }
        break;
      case 50:
      case 51:
        // Numbers take digits, one '.', an 'E' exponent with an optional '-', or a closing '%':
        // "2.5.3" gives 2.5 followed by a dot token.
        if (IsDigit(x)) {
          ++p;
        } else if (x == '.' && state == 50) {
          state = 51;
          ++p;
        } else if (x == 'E' || x == 'e') {
          state = 52;
          ++p;
        } else if (x == '%') {
          state = 54;
          ++p;
        } else {
          emit(wtNumber, 0, slice(b, p - 1));
        }
        break;
      case 52:
        if (x == '-') {
          state = 53;
          ++p;
        } else if (IsDigit(x)) {
          ++p;
        } else {
          emit(wtNumber, 0, slice(b, p - 1));
        }
        break;
      case 53:
        if (IsDigit(x)) {
          ++p;
        } else {
          emit(wtNumber, 0, slice(b, p - 1));
        }
        break;
      case 54:
        // "15%" reads as 15 / 100.
        Emit(wtNumber, 0, slice(b, p - 2), line, column, static_cast<int32_t>(b));
        Emit(wtOperator, opDiv, std::string(), line, column, static_cast<int32_t>(p - 1));
        emit(wtNumber, 0, "100");
        break;
      case 70:
      case 75: {
        const unsigned char quote = state == 70 ? '"' : '\'';
        // A backslash passes the next byte to state 71 or 76; the closing quote ends the string,
        // whose content leaves out the quotes.
        if (x == '\\') {
          state += 1;
        } else if (x == quote) {
          emit(wtString, 0, std::move(literal));
        } else {
          literal += static_cast<char>(x);
        }
        ++p;
        break;
      }
      case 71:
      case 76: {
        // A backslash before the quote or a backslash yields that byte
        // alone; before any other byte both stay.
        const unsigned char quote = state == 71 ? '"' : '\'';
        // For example, a\"b in double quotes gives a"b and counts one removed byte, while a\nb
        // keeps both the backslash and the n.
        if (x == quote || x == '\\') {
          ++removed;
        } else {
          literal += '\\';
        }
        literal += static_cast<char>(x);
        ++p;
        state -= 1;
        break;
      }
      case 100:
        // All line feeds after a carriage return are consumed. The line-end token goes out at the
        // first other byte, which stays unread, and line and column restart there.
        if (x == '\n') {
          ++p;
        } else {
          emit(wtLineEnd, 0);
          ++line;
          column = 0;
        }
        break;
    }
    if (state == -1) {
      state = 0;
      b = p;
    }
  }
  // Input that ends inside a string, a brace comment or another unfinished token is an error.
  // State 100 is accepted because a clean scan stops there after the appended break, which gives
  // no line-end token of its own.
  if (!failed && state != 0 && state != 100) error_pos_ = static_cast<int32_t>(p - removed);
  // True when no error position was recorded.
  return error_pos_ < 1;
}

}  // namespace tagpress

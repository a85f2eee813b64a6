/*
 * Builds a syntax tree from the tokens of TkxScriptWordParse by recursive descent: one routine per
 * statement kind or expression level reads current_, calls Advance to move on and links new nodes
 * through Child1 to Child3 and Next. Start must run before any parsing routine, since it resets
 * the nodes, the nesting count and the cursor; ParseFunction and ParseStatements both call it. The
 * Expect helpers check the current token and call Fail, which throws EScriptSyntaxError carrying
 * what was expected, the text found and its position. Block and expression nesting and the height
 * of expression trees are bounded, and passing any of these limits raises that same syntax error.
 */
#include "script/syntax_tree.h"

#include <algorithm>

#include "platform/text_codec.h"
#include "script/script_errors.h"

namespace tagpress {

namespace {

// Operators of each binding level, loosest first; level 7 is the primary.
bool IsOperatorOfLevel(int16_t op, int level) {
  // Level 1 binds loosest, so "a + b = c and d" groups as ((a + b) = c) and d; level 7 and any
  // other level return false, which ends the caller's loop.
  switch (level) {
    case 1:
      return op == opAnd || op == opOr || op == opNot;
    case 2:
      return op == opEqual || op == opNotEqual || op == opLess || op == opGreater || op == opLessEqual ||
             op == opGreaterEqual || op == opIn;
    case 3:
      return op == opAdd || op == opSub;
    case 4:
      return op == opMod;
    case 5:
      return op == opMul || op == opDiv || op == opIntDiv;
    case 6:
      return op == opXor || op == opShr || op == opShl;
    default:
      return false;
  }
}

// A missing operand counts as height 0, so an operator with one side missing takes its height from
// the other side.
int32_t DepthOf(const TSyntaxTreeNode* node) { return node ? node->Depth : 0; }

// The greatest height in a chain of argument nodes.
int32_t ChainDepth(const TSyntaxTreeNode* node) {
  // Argument lists are chained through Next, so the chain's height is that of its tallest
  // argument, not a sum.
  int32_t depth = 0;
  for (; node; node = node->Next) depth = std::max(depth, node->Depth);
  return depth;
}

}  // namespace

// Only a root that is a function node gives its name; empty trees and statement-only trees give
// the shared empty string, which lives as long as the program, so the returned reference stays
// valid.
const std::string& TkxSyntaxTree::FunctionName() const {
  static const std::string kNone;
  const TSyntaxTreeNode* root = Root();
  return root && root->NodeClass == ncFunction && root->NodeKind == kFunctionNode ? root->Text : kNone;
}

void TkxSyntaxTree::Clear() { nodes_.clear(); }

TSyntaxTreeNode* TkxSyntaxTree::NewNode(uint8_t node_class, int16_t kind) {
  TSyntaxTreeNode& node = nodes_.emplace_back();
  node.NodeClass = node_class;
  node.NodeKind = kind;
  return &node;
}

// Starts one step before `index` so that the Advance below loads the token at `index`, or the end
// marker when it is out of range. Resetting nesting_ here also clears any count left raised by an
// earlier parse that threw.
void TkxSyntaxTree::Start(const TkxScriptWordParse& lexer, int index) {
  nodes_.clear();
  lexer_ = &lexer;
  nesting_ = 0;
  current_ = TWordNode();
  index_ = index - 1;
  Advance();
}

void TkxSyntaxTree::Advance() {
  ++index_;
  // Both ends are checked because Start may pass a negative index.
  if (index_ >= 0 && index_ < lexer_->TokenCount()) {
    current_ = lexer_->Token(index_);
  } else {
    // Past the end: kind 0 at the position of the last real token.
    current_.Kind = wtNone;
    current_.Code = 0;
    current_.Text.clear();
    // With no tokens at all, the position stays as Start reset it.
    if (lexer_->TokenCount() > 0) {
      const TWordNode& last = lexer_->Token(lexer_->TokenCount() - 1);
      current_.Line = last.Line;
      current_.Column = last.Column;
      current_.Position = last.Position;
    }
  }
}

void TkxSyntaxTree::Fail(const std::string& expected) const {
  // The fault keeps what was expected, the text actually found and its byte position, so callers
  // can use the fault object apart from the message.
  TSyntaxFault fault{expected, current_.Text, current_.Position};
  const std::string detail = SyntaxErrorDetail(fault, current_.Line, current_.Column);
  throw EScriptSyntaxError(
      GBK("语法分析错误！") + "\r\n" + GBK("函数/过程：") + FunctionName() + "\r\n\r\n" + detail, std::move(fault));
}

std::string TkxSyntaxTree::ExpectKind(uint8_t kind) {
  if (current_.Kind != kind) Fail(WordKindDisplayName(kind));
  // The text is moved out before Advance overwrites current_, so the caller gets the token's text
  // without a copy.
  std::string text = std::move(current_.Text);
  Advance();
  return text;
}

void TkxSyntaxTree::ExpectWord(int16_t word) {
  if (!IsWord(word)) Fail(WordKindDisplayName(wtReserved) + " " + ReservedWordDisplayName(word));
  Advance();
}

void TkxSyntaxTree::ExpectOperator(int16_t op) {
  if (!IsOperator(op)) Fail(WordKindDisplayName(wtOperator) + " " + std::to_string(op));
  Advance();
}

void TkxSyntaxTree::ExpectLineEnd() {
  // At least one line end is required; any further blank lines are then skipped, so the next
  // statement starts on a real token.
  ExpectKind(wtLineEnd);
  while (current_.Kind == wtLineEnd) Advance();
}

void TkxSyntaxTree::EnterNesting() {
  // The count is raised before the check and lowered only by a TNestingGuard built after this
  // returns, so each caller pairs the two in that order.
  if (++nesting_ > kMaxNesting) {
    std::string limit = GBK("嵌套不超过%d层");
    limit.replace(limit.find("%d"), 2, std::to_string(kMaxNesting));
    Fail(limit);
  }
}

// Counts one level of nesting for the lifetime of a parsing routine.
class TNestingGuard {
 public:
  explicit TNestingGuard(int& nesting) : nesting_(nesting) {}
  // Decrementing in the destructor releases the level on every return and on any exception thrown
  // while the routine runs.
  ~TNestingGuard() { --nesting_; }
  TNestingGuard(const TNestingGuard&) = delete;
  TNestingGuard& operator=(const TNestingGuard&) = delete;

 private:
  int& nesting_;
};

TSyntaxTreeNode* TkxSyntaxTree::ParseFunction(const TkxScriptWordParse& lexer, int& index, bool& no_tokens) {
  // Start runs first even for an out-of-range index, so the tree is empty when null is returned.
  Start(lexer, index);
  no_tokens = index < 0 || index >= lexer.TokenCount();
  if (no_tokens) return nullptr;
  while (current_.Kind == wtLineEnd) Advance();
  TSyntaxTreeNode* function = FunctionDefinition();
  // index_ now points at the first token after END or END FUNCTION, so a caller can pass `index`
  // back in to parse the next function.
  index = index_;
  return function;
}

TSyntaxTreeNode* TkxSyntaxTree::ParseFunction(const TkxScriptWordParse& lexer, int& index) {
  bool no_tokens = false;
  // Drops the no-tokens flag; a null return then only means that the index was out of range.
  return ParseFunction(lexer, index, no_tokens);
}

TSyntaxTreeNode* TkxSyntaxTree::ParseStatements(const TkxScriptWordParse& lexer) {
  Start(lexer, 0);
  // An empty token list gives a null tree; otherwise leading blank lines are skipped and the input
  // is read as one statement list, which stops at the first token that no statement can start
  // with.
  if (lexer.TokenCount() == 0) return nullptr;
  while (current_.Kind == wtLineEnd) Advance();
  return StatementList();
}

TSyntaxTreeNode* TkxSyntaxTree::FunctionDefinition() {
  // A header must open with FUNCTION or with a visibility word; anything else throws a plain
  // error, not a syntax error, that shows the token's kind number.
  if (!IsWord(rwFunction) && !IsWord(rwPrivate) && !IsWord(rwPublic) && !IsWord(rwProtected)) {
    throw EScriptPlainError(GBK("不正确的过程／函数开头字符：") + std::to_string(current_.Kind));
  }
  TSyntaxTreeNode* function = NewNode(ncFunction, kFunctionNode);
  // Code records visibility: 1 for PRIVATE and 2 for PROTECTED; PUBLIC and a bare FUNCTION leave
  // Code as NewNode left it.
  if (IsWord(rwPrivate)) {
    function->Code = 1;
    Advance();
  } else if (IsWord(rwProtected)) {
    function->Code = 2;
    Advance();
  } else if (IsWord(rwPublic)) {
    Advance();
  }
  ExpectWord(rwFunction);
  function->Text = ExpectKind(wtIdentifier);
  // Parentheses are optional; when they are present, the parameter chain hangs on Child1.
  if (current_.Kind == wtLeftParen) {
    Advance();
    function->Child1 = Parameters();
    ExpectKind(wtRightParen);
  }
  if (IsWord(rwAs)) {
    Advance();
    TSyntaxTreeNode* return_type = NewNode(ncFunction, kReturnTypeNode);
    return_type->Text = ExpectKind(wtIdentifier);
    function->Child2 = return_type;
  }
  ExpectLineEnd();
  // The body is chained on Next, not on a child. It stops at the first token that no statement
  // starts with, which must be END; the FUNCTION after END is optional, and no line end is read
  // after it.
  function->Next = StatementList();
  ExpectWord(rwEnd);
  if (IsWord(rwFunction)) Advance();
  return function;
}

TSyntaxTreeNode* TkxSyntaxTree::Parameters() {
  // first and last hold the chain's head and tail: each new node goes into `first` while the chain
  // is empty and into the tail's Next after that.
  TSyntaxTreeNode* first = nullptr;
  TSyntaxTreeNode* last = nullptr;
  while (true) {
    TSyntaxTreeNode* parameter = NewNode(ncName);
    // Code 1 marks a BYVAR parameter; CONST is accepted and leaves Code unchanged.
    if (IsWord(rwByVar)) {
      parameter->Code = 1;
      Advance();
    } else if (IsWord(rwConst)) {
      Advance();
    }
    parameter->Text = ExpectKind(wtIdentifier);
    // Each parameter gets a type node even without AS, and its Text then stays empty.
    TSyntaxTreeNode* type = NewNode(ncParamType);
    parameter->Child1 = type;
    if (IsWord(rwAs)) {
      Advance();
      type->Text = ExpectKind(wtIdentifier);
    }
    (last ? last->Next : first) = parameter;
    last = parameter;
    if (current_.Kind != wtComma) break;
    Advance();
  }
  return first;
}

TSyntaxTreeNode* TkxSyntaxTree::StatementList() {
  // Each nested list counts one level, so an IF block inside a WHILE inside a function body holds
  // three levels at once.
  EnterNesting();
  TNestingGuard guard(nesting_);
  TSyntaxTreeNode* first = nullptr;
  TSyntaxTreeNode* last = nullptr;
  while (current_.Kind != wtNone) {
    if (current_.Kind == wtLineEnd) {
      Advance();
      continue;
    }
    TSyntaxTreeNode* statement = Statement();
    // A token that no statement can start, such as END, ELSE, WEND or NEXT, ends the list without
    // being consumed, which leaves it for the enclosing construct to expect.
    if (!statement) break;
    (last ? last->Next : first) = statement;
    last = statement;
  }
  return first;
}

TSyntaxTreeNode* TkxSyntaxTree::Statement() {
  // Identifiers start an assignment or a call; other kinds, and reserved words outside the switch,
  // return null, which ends the enclosing list.
  if (current_.Kind == wtIdentifier) return AssignmentOrCall();
  if (current_.Kind != wtReserved) return nullptr;
  switch (current_.Code) {
    case rwIf:
      return IfStatement();
    case rwWhile:
      return WhileStatement();
    case rwFor:
      return ForStatement();
    case rwDim:
      return DimStatement();
    case rwCase:
      return CaseStatement();
    case rwTry:
      return TryStatement();
    default:
      return nullptr;
  }
}

TSyntaxTreeNode* TkxSyntaxTree::AssignmentOrCall() {
  // The node starts as a call and becomes skAssign only when '=' follows the name, its arguments
  // and its properties. "x = 1" gives Text x with the value on Child3; "obj.Show()" stays a call
  // with the property chain on Child2.
  TSyntaxTreeNode* statement = NewNode(ncStatement, skCall);
  statement->Text = ExpectKind(wtIdentifier);
  if (current_.Kind == wtLeftParen) {
    Advance();
    if (current_.Kind != wtRightParen) statement->Child1 = ExpressionList();
    ExpectKind(wtRightParen);
  }
  statement->Child2 = Properties();
  if (IsOperator(opEqual)) {
    statement->NodeKind = skAssign;
    Advance();
    statement->Child3 = Expression();
  }
  ExpectLineEnd();
  return statement;
}

TSyntaxTreeNode* TkxSyntaxTree::IfStatement() {
  TSyntaxTreeNode* statement = NewNode(ncStatement, skIf);
  Advance();
  statement->Child1 = Expression();
  ExpectWord(rwThen);
  // A line end after THEN picks the block form, with an optional ELSE list and a closing ENDIF;
  // anything else is the one-line form.
  if (current_.Kind == wtLineEnd) {
    ExpectLineEnd();
    statement->Child2 = StatementList();
    if (IsWord(rwElse)) {
      Advance();
      ExpectLineEnd();
      statement->Child3 = StatementList();
    }
    ExpectWord(rwEndIf);
    ExpectLineEnd();
  } else {
    // One statement on the same line, without ENDIF.
    EnterNesting();
    TNestingGuard guard(nesting_);
    statement->Child2 = Statement();
  }
  return statement;
}

TSyntaxTreeNode* TkxSyntaxTree::WhileStatement() {
  TSyntaxTreeNode* statement = NewNode(ncStatement, skWhile);
  Advance();
  statement->Child1 = Expression();
  ExpectLineEnd();
  statement->Child2 = StatementList();
  ExpectWord(rwWend);
  ExpectLineEnd();
  return statement;
}

TSyntaxTreeNode* TkxSyntaxTree::ForStatement() {
  // Text holds the loop variable, Child1 the start, Child2 the bound and Child3 the body; Code
  // tells TO from DOWNTO, so "For i = 10 DownTo 1" sets kForDownTo.
  TSyntaxTreeNode* statement = NewNode(ncStatement, skFor);
  Advance();
  statement->Text = ExpectKind(wtIdentifier);
  ExpectOperator(opEqual);
  statement->Child1 = Expression();
  if (IsWord(rwDownTo)) {
    statement->Code = kForDownTo;
    Advance();
  } else {
    ExpectWord(rwTo);
    statement->Code = kForTo;
  }
  statement->Child2 = Expression();
  ExpectLineEnd();
  statement->Child3 = StatementList();
  ExpectWord(rwNext);
  ExpectLineEnd();
  return statement;
}

TSyntaxTreeNode* TkxSyntaxTree::DimStatement() {
  // "Dim a, b As Text" chains the name nodes a and b through Next under Child1; the single type
  // name is stored once, on the statement's Text, for the whole list.
  TSyntaxTreeNode* statement = NewNode(ncStatement, skDim);
  Advance();
  TSyntaxTreeNode* last = nullptr;
  while (true) {
    TSyntaxTreeNode* name = NewNode(ncName);
    name->Text = ExpectKind(wtIdentifier);
    (last ? last->Next : statement->Child1) = name;
    last = name;
    if (current_.Kind != wtComma) break;
    Advance();
  }
  if (IsWord(rwAs)) {
    Advance();
    statement->Text = ExpectKind(wtIdentifier);
  }
  ExpectLineEnd();
  return statement;
}

TSyntaxTreeNode* TkxSyntaxTree::CaseStatement() {
  // Child1 is the selector. Branches chain through Next on Child2; each branch has its label list
  // on Child1 (none for ELSE) and its body on Child2.
  TSyntaxTreeNode* statement = NewNode(ncStatement, skCase);
  Advance();
  statement->Child1 = Expression();
  ExpectLineEnd();
  TSyntaxTreeNode* last = nullptr;
  // At the end of the tokens, the next label finds no colon and ExpectKind throws, so this loop
  // cannot run past the input.
  while (!IsWord(rwEndCase)) {
    TSyntaxTreeNode* branch = NewNode(ncStatement);
    if (IsWord(rwElse)) {
      Advance();
    } else {
      branch->Child1 = ExpressionList();
      ExpectKind(wtColon);
    }
    while (current_.Kind == wtLineEnd) Advance();
    branch->Child2 = StatementList();
    // A branch with an empty body needs a line end at this point.
    if (!branch->Child2) ExpectLineEnd();
    (last ? last->Next : statement->Child2) = branch;
    last = branch;
  }
  ExpectWord(rwEndCase);
  ExpectLineEnd();
  return statement;
}

TSyntaxTreeNode* TkxSyntaxTree::TryStatement() {
  // Starts as try/except and switches to try/finally when FINALLY follows the guarded list; Child2
  // holds the EXCEPT or FINALLY list.
  TSyntaxTreeNode* statement = NewNode(ncStatement, skTryExcept);
  Advance();
  statement->Child1 = StatementList();
  if (IsWord(rwFinally)) {
    statement->NodeKind = skTryFinally;
    Advance();
  } else {
    ExpectWord(rwExcept);
  }
  statement->Child2 = StatementList();
  ExpectWord(rwEndTry);
  ExpectLineEnd();
  return statement;
}

TSyntaxTreeNode* TkxSyntaxTree::Properties() {
  // Properties chain through Child2, not Next, which leaves Child1 free for each property's
  // arguments: "a.b(x).c" gives b with x on Child1 and c on b's Child2.
  TSyntaxTreeNode* first = nullptr;
  TSyntaxTreeNode* last = nullptr;
  while (current_.Kind == wtDot) {
    Advance();
    TSyntaxTreeNode* property = NewNode(ncStatement);
    property->Text = ExpectKind(wtIdentifier);
    if (current_.Kind == wtLeftParen) {
      Advance();
      if (current_.Kind != wtRightParen) property->Child1 = ExpressionList();
      ExpectKind(wtRightParen);
    }
    // A property's height is its tallest argument plus one; Primary folds these heights into the
    // height of the name.
    property->Depth = ChainDepth(property->Child1) + 1;
    (last ? last->Child2 : first) = property;
    last = property;
  }
  return first;
}

TSyntaxTreeNode* TkxSyntaxTree::ExpressionList() {
  TSyntaxTreeNode* first = nullptr;
  TSyntaxTreeNode* last = nullptr;
  while (true) {
    TSyntaxTreeNode* expression = Expression();
    // For example, "f(1,,3)" gives three arguments, the middle one an ltText literal with no text.
    if (!expression) {
      // An empty slot reads as the empty text.
      expression = NewNode(ncExpression, ekLiteral);
      expression->Code = ltText;
    }
    (last ? last->Next : first) = expression;
    last = expression;
    if (current_.Kind != wtComma) break;
    Advance();
  }
  return first;
}

TSyntaxTreeNode* TkxSyntaxTree::Expression() {
  // Every expression, including each one in parentheses or in an argument list, counts one nesting
  // level while it is parsed.
  EnterNesting();
  TNestingGuard guard(nesting_);
  return Level(1);
}

TSyntaxTreeNode* TkxSyntaxTree::OperatorNode(int16_t op, TSyntaxTreeNode* left, TSyntaxTreeNode* right) {
  TSyntaxTreeNode* node = NewNode(ncExpression, ekOperator);
  node->Code = op;
  node->Child1 = left;
  node->Child2 = right;
  // Height is one above the taller operand: in "a + b * c" the * node sits one above its operands,
  // and the + node one above that.
  node->Depth = std::max(DepthOf(left), DepthOf(right)) + 1;
  if (node->Depth > kMaxExpressionDepth) {
    std::string limit = GBK("表达式不超过%d层");
    limit.replace(limit.find("%d"), 2, std::to_string(kMaxExpressionDepth));
    Fail(limit);
  }
  return node;
}

TSyntaxTreeNode* TkxSyntaxTree::Level(int level) {
  // Levels 1 to 6 share this loop, which builds left-associative chains, so "a - b - c" becomes (a
  // - b) - c. MOD binds looser than * and /, so "a * b mod c" is (a * b) mod c.
  if (level == 7) return Primary();
  TSyntaxTreeNode* left = Level(level + 1);
  while (current_.Kind == wtOperator && IsOperatorOfLevel(current_.Code, level)) {
    const int16_t op = current_.Code;
    Advance();
    TSyntaxTreeNode* right = Level(level + 1);
    // An operator needs something after it; only "not" may follow without
    // an operand (it takes over as the looser operator).
    if (!right && !IsOperator(opNot)) Fail(GBK("操作数"));
    left = OperatorNode(op, left, right);
  }
  return left;
}

TSyntaxTreeNode* TkxSyntaxTree::Primary() {
  // Each case consumes its tokens and returns a node or a chain. Null means no operand starts
  // here, and the current token is then left for the caller, except that a stray operator other
  // than NOT is skipped.
  switch (current_.Kind) {
    case wtNumber: {
      TSyntaxTreeNode* literal = NewNode(ncExpression, ekLiteral);
      // A dot in the text picks Real; every other number, including one such as "1E5", is an
      // Integer literal, and the text is kept as written.
      literal->Code = current_.Text.find('.') != std::string::npos ? ltReal : ltInteger;
      literal->Text = std::move(current_.Text);
      Advance();
      return literal;
    }
    case wtString: {
      TSyntaxTreeNode* literal = NewNode(ncExpression, ekLiteral);
      literal->Code = ltString;
      literal->Text = std::move(current_.Text);
      Advance();
      return literal;
    }
    case wtLeftParen: {
      Advance();
      // Parentheses give the inner tree itself, with no node of their own.
      TSyntaxTreeNode* inner = Expression();
      ExpectKind(wtRightParen);
      return inner;
    }
    case wtLeftBracket: {
      Advance();
      EnterNesting();
      TNestingGuard guard(nesting_);
      // A bracketed list gives its chain of expressions, linked by Next, as the operand.
      TSyntaxTreeNode* list = ExpressionList();
      ExpectKind(wtRightBracket);
      return list;
    }
    case wtIdentifier: {
      // A name stays ekIdentifier unless parentheses or a property chain follow it, which make it
      // ekCall: "x" stays an identifier, while "x.Len" and "f(1)" become calls.
      TSyntaxTreeNode* name = NewNode(ncExpression, ekIdentifier);
      name->Text = std::move(current_.Text);
      Advance();
      if (current_.Kind == wtLeftParen) {
        name->NodeKind = ekCall;
        Advance();
        if (current_.Kind != wtRightParen) {
          EnterNesting();
          TNestingGuard guard(nesting_);
          name->Child1 = ExpressionList();
        }
        ExpectKind(wtRightParen);
        name->Child2 = Properties();
      } else {
        name->Child2 = Properties();
        if (name->Child2) name->NodeKind = ekCall;
      }
      // The height covers the arguments and every property along the Child2 chain, so deeply
      // nested arguments count against kMaxExpressionDepth too.
      int32_t depth = ChainDepth(name->Child1);
      for (const TSyntaxTreeNode* property = name->Child2; property; property = property->Child2) {
        depth = std::max(depth, property->Depth);
      }
      name->Depth = depth + 1;
      if (name->Depth > kMaxExpressionDepth) {
        std::string limit = GBK("表达式不超过%d层");
        limit.replace(limit.find("%d"), 2, std::to_string(kMaxExpressionDepth));
        Fail(limit);
      }
      return name;
    }
    case wtOperator:
      if (current_.Code == opSub) {
        // Unary minus: "-1" times what follows, at the multiplicative level.
        TSyntaxTreeNode* minus_one = NewNode(ncExpression, ekLiteral);
        minus_one->Code = ltText;
        minus_one->Text = "-1";
        // Turning the current token into * without advancing lets the level-5 loop read the
        // operand as the right side, so "-a + b" becomes ((-1) * a) + b.
        current_.Code = opMul;
        return minus_one;
      }
      // NOT stays current for the level-1 loop to take; any other operator found here is consumed.
      if (current_.Code != opNot) Advance();
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace tagpress

/*
 * Runs parsed scripts. Execute takes a syntax tree, and Run sets up locals, parameters and RESULT
 * before RunStatements walks the statement chain, sending each node to an Exec method that pushes
 * it, evaluates its expressions through Eval and pops back to the statement after it. Names
 * resolve through Lookup (locals, parameters or their call arguments, context variables, globals),
 * then through the standard library or the host's OnAction handler. flow_state_ carries BREAK,
 * CONTINUE and EXIT out of nested blocks, and every statement, loop pass and expression node
 * spends a TScriptBudget. Macros run on a nested executor that shares the caller's settings,
 * locals and budget; macro threads get their own executor and budget.
 */
#include "script/script_exec.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "platform/text_codec.h"
#include "platform/ascii_text.h"
#include "script/date_time.h"
#include "platform/number_text.h"
#include "script/script_errors.h"
#include "script/script_thread.h"
#include "script/text_limit.h"
#include "script/value_operators.h"

namespace tagpress {

namespace {

// "prefix< name >suffix", the shape of the engine's Format("...< %s >...") messages.
std::string Bracketed(const std::string& format, std::string_view name) {
  std::string message = format;
  // Only the first "%s" is replaced, and the name goes in as it stands.
  message.replace(message.find("%s"), 2, name);
  return message;
}

// The value a declared type starts with.
void StoreDefault(TkxScriptVar& variable, TkxVarKind code) {
  // Variant starts Null, string empty, Boolean false and object nil; any other kind code starts as
  // integer 0.
  switch (code) {
    case vkVariant:
      variable.SetValue(TkxValue::Null());
      break;
    case vkString:
      variable.SetValue(TkxValue::FromString(std::string()));
      break;
    case vkBoolean:
      variable.SetValue(TkxValue::FromBoolean(false));
      break;
    case vkObject:
      variable.SetObject(nullptr);
      break;
    default:
      variable.SetValue(TkxValue::FromInteger(0));
      break;
  }
}

// A null object shows as "nil" in messages, so building an error text never calls through a null
// pointer.
std::string ClassNameOf(const TkxHostObject* object) { return object ? object->ClassName() : "nil"; }

// A syntax error of an expression that Evaluate wrapped into a function,
// told in the expression's own terms: the line and column (in characters)
// of the fault within `expr`, which starts `offset` bytes into the parsed
// text, and no word of the wrapper.
EScriptSyntaxError ExpressionSyntaxError(const TSyntaxFault& fault, std::string_view expr, size_t offset) {
  // Position is 1-based in the wrapped text, so at is the 0-based byte offset within expr: with
  // offset 10, a fault at Position 14 lies at byte 3. A fault inside the wrapper clamps to 0 or to
  // the end of expr.
  const int64_t at = static_cast<int64_t>(fault.Position) - 1 - static_cast<int64_t>(offset);
  const size_t end = static_cast<size_t>(std::clamp<int64_t>(at, 0, static_cast<int64_t>(expr.size())));
  int32_t line = 1;
  int32_t column = 1;
  for (size_t i = 0; i < end; ++i) {
    const char c = expr[i];
    // A line ends at LF, or at a CR not followed by LF, so a CR LF pair counts once, at its LF.
    if (c == '\n' || (c == '\r' && (i + 1 >= expr.size() || expr[i + 1] != '\n'))) {
      ++line;
      column = 1;
      continue;
    }
    if (c == '\r') continue;  // the line feed after it ends the line
    // A GBK lead byte and its trail byte advance the column once, so columns count characters; a
    // lead byte right before end counts alone.
    if (IsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < end) ++i;
    ++column;
  }
  TSyntaxFault own = fault;
  // The reported position becomes 1-based within expr, so the message never points into the
  // wrapper.
  own.Position = static_cast<int32_t>(end + 1);
  const std::string detail = SyntaxErrorDetail(own, line, column);
  return EScriptSyntaxError(GBK("语法分析错误！") + "\r\n\r\n" + detail, std::move(own));
}

// Errors that end a run whatever a TRY block says: running out of memory
// (the run could not go on in a sound state) and a spent budget.
bool EndsTheRun(const std::exception_ptr& error) {
  try {
    // Rethrowing is how the type held by the exception_ptr is tested; only bad_alloc and
    // EScriptLimitError answer true.
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const EScriptLimitError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Restores a pointer member when a scope is left, however it is left.
template <typename T>
class TRestore {
 public:
  // The old value is saved before the new one is set, and the destructor puts it back even when
  // the scope is left by an exception.
  TRestore(T& slot, T value) : slot_(slot), saved_(slot) { slot_ = value; }
  ~TRestore() { slot_ = saved_; }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& slot_;
  T saved_;
};

}  // namespace

TkxScriptExec::TkxScriptExec() = default;

// The worker thread list is emptied through WaitForThreads before the other members are destroyed.
TkxScriptExec::~TkxScriptExec() { WaitForThreads(); }

void TkxScriptExec::WaitForThreads() { threads_.clear(); }

bool TkxScriptExec::Evaluate(std::string_view expr) {
  // The expression becomes the right side of Result= in a variant function, so its value comes
  // back through the RESULT local.
  static const std::string kHead = "private function __exp_comput as variant\r\n  Result=";
  static const std::string kTail = "\r\nend function";
  std::string text;
  text.reserve(kHead.size() + expr.size() + kTail.size());
  text.append(kHead).append(expr).append(kTail);

  TkxScriptWordParse lexer;
  // A text the lexer rejects answers false without an exception.
  if (!lexer.Parse(text)) return false;
  // The wrapper yields two line-end tokens, after its head and after the
  // expression (the lexer's final one ends the text without a token). Any
  // further one comes from the expression and would turn the rest of it
  // into statements of their own.
  int line_ends = 0;
  // For '1+2' the count is exactly two; an expression holding its own line break, such as
  // '1\r\nx=5', makes three and is refused.
  for (int i = 0; i < lexer.TokenCount(); ++i) line_ends += lexer.Token(i).Kind == wtLineEnd;
  if (line_ends != 2) return false;
  TkxSyntaxTree tree;
  int index = 0;
  try {
    tree.ParseFunction(lexer, index);
  } catch (const EScriptSyntaxError& error) {
    // kHead.size() is the byte offset at which expr starts in the parsed text, so the fault is
    // reported against expr alone.
    throw ExpressionSyntaxError(error.Fault(), expr, kHead.size());
  }
  try {
    Execute(tree, nullptr, nullptr);
    return true;
  } catch (const EScriptLimitError& error) {
    throw EScriptLimitError(std::string(error.what()) + "\r\n" + std::string(expr));
  } catch (const EScriptError& error) {
    throw EScriptError(std::string(error.what()) + "\r\n" + std::string(expr));
  } catch (const EZeroDivide&) {
    throw EScriptError(GBK("表达式计算除零！"));
  } catch (const EOverflow&) {
    throw EScriptError(GBK("表达式计算溢出！"));
  }
}

void TkxScriptExec::Execute(const TkxSyntaxTree& tree, TkxScriptVariants* args,
                            TkxScriptVariants* context_vars) {
  // A host handler that starts another run on this executor while it runs
  // would free the variables the outer run is working on.
  if (tree_) throw EScriptError(GBK("脚本正在执行，不能重入！"));
  // The tree belongs to the caller: never keep it past this run.
  TRestore<const TkxSyntaxTree*> tree_guard(tree_, &tree);
  // A macro spends its caller's budget; every other run starts afresh.
  if (!nested_) budget_->Reset();
  // Lookup reads these during the run; Run drops args_ at a normal end but leaves context_vars_
  // set.
  args_ = args;
  context_vars_ = context_vars;
  Run();
  // A nested run leaves the shared locals alone, since its caller is still using them.
  if (!nested_) locals_->Clear();
}

void TkxScriptExec::Run() {
  const Node* root = tree_->Root();
  // An empty tree returns before result_var_ is cleared, so it keeps the previous run's result.
  if (!root) return;
  // The push stack starts empty, so Pop errors cannot reach statements of an earlier run.
  stack_.clear();
  if (!nested_) {
    params_->Clear();
    locals_->Clear();
    // Only an outer run creates RESULT; a nested run finds the one in its caller's shared locals.
    locals_->Add("RESULT");
  }
  current_ = root;
  if (OnBegin) OnBegin(*this);
  result_var_.Clear();
  // Only an outer run of a function tree declares a return type and parameters; a statement tree
  // starts running at its root.
  if (root->NodeClass == ncFunction && root->NodeKind == kFunctionNode && !nested_) {
    if (const Node* return_type = root->Child2) {
      const TkxVarKind code = TypeCodeOfName(return_type->Text);
      // An object return type leaves RESULT as Add made it; every other type gets its starting
      // value.
      if (code != vkObject) StoreDefault(*locals_->Find("RESULT"), code);
    }
    // Parameters are added in declaration order, so each index matches the position of the call
    // argument Lookup substitutes for it.
    for (const Node* parameter = root->Child1; parameter; parameter = parameter->Next) {
      TkxScriptVar& variable = params_->Add(parameter->Text);
      if (parameter->Child1 && !parameter->Child1->Text.empty()) {
        StoreDefault(variable, TypeCodeOfName(parameter->Child1->Text));
      }
    }
    // The function node's Next is its first statement.
    current_ = root->Next;
  }
  flow_state_ = fsNormal;
  RunStatements();
  result_var_.Assign(locals_->Find("Result"));
  if (OnEnd) OnEnd(*this);
  // args_ and HostObject are dropped so nothing refers to the caller's data after the run; an
  // exception skips these lines and OnEnd.
  args_ = nullptr;
  HostObject = nullptr;
}

void TkxScriptExec::RunStatements() {
  while (current_) {
    const Node* node = current_;
    // Each statement spends one step before it is dispatched, so a script of only empty loops
    // still ends.
    budget_->Step();
    // A node that is no statement is runtime error 101.
    if (node->NodeClass != ncStatement) RuntimeError(101, GBK("脚本语法错！"));
    switch (node->NodeKind) {
      case skIf:
        ExecIf(node);
        break;
      case skFor:
        ExecFor(node);
        break;
      case skWhile:
        ExecWhile(node);
        break;
      case skDim:
        ExecDim(node);
        break;
      case skCase:
        ExecCase(node);
        break;
      case skAssign:
        ExecAssign(node);
        break;
      case skCall:
        ExecCall(node);
        break;
      case skTryExcept:
      case skTryFinally:
        ExecTry(node);
        break;
      default:
        RuntimeError(101, GBK("脚本语法错！"));
    }
    // BREAK, CONTINUE and EXIT stop this chain here; the enclosing loop or function decides what
    // to do with the state.
    if (flow_state_ != fsNormal) break;
  }
}

void TkxScriptExec::RunBlock(const Node* first) {
  // current_ is overwritten; the caller's place comes back through Pop, which moves current_ to
  // the Next of the pushed statement.
  current_ = first;
  RunStatements();
}

void TkxScriptExec::Pop() {
  // Pop with nothing pushed is runtime error 102.
  if (stack_.empty()) RuntimeError(102, GBK("运行时错！堆栈已空"));
  const Node* top = stack_.back();
  stack_.pop_back();
  // Continuing at the Next of the popped node is how every compound statement resumes its outer
  // chain after RunBlock.
  current_ = top->Next;
}

void TkxScriptExec::ExecAssign(const Node* node) {
  Push(node);
  TkxScriptVar value;
  // The right side is evaluated before the target is found, so it sees the variable's old value.
  Eval(node->Child3, value);
  StoreTarget(node, value);
  Pop();
}

void TkxScriptExec::ExecCall(const Node* node) {
  const std::string& name = node->Text;
  if (SameTextAscii(name, "BREAK")) {
    flow_state_ = fsBreak;
    return;
  }
  if (SameTextAscii(name, "CONTINUE")) {
    flow_state_ = fsContinue;
    return;
  }
  if (SameTextAscii(name, "EXIT")) {
    flow_state_ = fsExit;
    return;
  }
  // Any other call clears a pending flow state before its arguments are evaluated.
  flow_state_ = fsNormal;
  Push(node);
  TkxScriptVariants args;
  EvalList(node->Child1, args);
  // A property chain makes this a method call on an object.
  if (node->Child2) {
    CallMethod(node, args);
  } else if (SameTextAscii(name, "macro") && args.Count() >= 1) {
    RunMacro(args.Items(0).AsString());
  } else if (SameTextAscii(name, "macrothread") && args.Count() >= 1) {
    StartMacroThread(args.Items(0).AsString());
  } else {
    TkxScriptVar value;
    // The host is asked first and the library only when the host did not handle the name; a
    // procedure call drops the library's result.
    bool done = AskHost(atDoProc, name, value, &args, nullptr);
    if (!done && UseStdFuncLib) {
      TkxValue dropped;
      done = Library().CallFunction(name, &args, dropped);
    }
    if (!done) RuntimeError(5, Bracketed(GBK("函数/过程< %s >调用出错！"), name));
  }
  Pop();
}

void TkxScriptExec::ExecIf(const Node* node) {
  Push(node);
  TkxScriptVar condition;
  Eval(node->Child1, condition);
  if (ValueToBoolean(condition.Value())) {
    RunBlock(node->Child2);
  } else if (node->Child3) {
    RunBlock(node->Child3);
  }
  Pop();
}

void TkxScriptExec::ExecWhile(const Node* node) {
  Push(node);
  while (true) {
    TkxScriptVar condition;
    Eval(node->Child1, condition);
    // A false test also clears flow_state_, so a CONTINUE from the last pass does not leak into
    // the outer chain.
    if (!ValueToBoolean(condition.Value())) {
      flow_state_ = fsNormal;
      break;
    }
    flow_state_ = fsNormal;
    RunBlock(node->Child2);
    if (flow_state_ == fsBreak) {
      flow_state_ = fsNormal;
      break;
    }
    // CONTINUE just goes on to the next test; EXIT stays set so every enclosing chain stops as
    // well.
    if (flow_state_ == fsExit) break;
  }
  Pop();
}

void TkxScriptExec::ExecFor(const Node* node) {
  Push(node);
  // Only a local declared by DIM can be the loop variable; parameters, context and globals are
  // refused.
  TkxScriptVar* variable = locals_->Find(node->Text);
  if (!variable) {
    RuntimeError(101, GBK("FOR 语句中的循环变量只能是局部变量，请先定义变量 <") + node->Text + ">");
  }
  TkxScriptVar start;
  Eval(node->Child1, start);
  variable->SetValue(start.Value());
  // The start is stored first and read back, so first is the stored value as AsInteger reads it.
  const int64_t first = variable->AsInteger();
  TkxScriptVar end;
  Eval(node->Child2, end);
  const int64_t last = ValueToInteger(end.Value());
  const bool upward = node->Code == kForTo;
  // Counted in 64 bits: the loop over the whole 32-bit range does not overflow.
  const int64_t passes =
      upward ? (last >= first ? last - first + 1 : 0) : (first >= last ? first - last + 1 : 0);
  for (int64_t pass = 0; pass < passes; ++pass) {
    // Each pass spends a step beyond those of its statements.
    budget_->Step();
    const int64_t value = upward ? first + pass : first - pass;
    // value lies between first and last, both read as integers, so the cast keeps it.
    variable->SetValue(TkxValue::FromInteger(static_cast<int32_t>(value)));
    flow_state_ = fsNormal;
    RunBlock(node->Child3);
    if (flow_state_ == fsBreak) {
      flow_state_ = fsNormal;
      break;
    }
    if (flow_state_ == fsExit) break;
    // A CONTINUE on the last pass is cleared so it does not stop the outer chain.
    if (pass + 1 == passes) flow_state_ = fsNormal;
  }
  Pop();
}

void TkxScriptExec::ExecDim(const Node* node) {
  Push(node);
  for (const Node* name = node->Child1; name; name = name->Next) {
    if (params_->Exists(name->Text)) {
      // Thrown directly rather than through RuntimeError, so OnError is not told and flow_state_
      // is untouched.
      throw EScriptPlainError(GBK("变量定义冲突! 已存在形式参数 ") + name->Text + " !");
    }
    locals_->Add(name->Text);
  }
  Pop();
}

void TkxScriptExec::ExecCase(const Node* node) {
  Push(node);
  TkxScriptVar selector;
  // The selector is evaluated once, before any branch.
  Eval(node->Child1, selector);
  for (const Node* branch = node->Child2; branch; branch = branch->Next) {
    // A branch without values is taken whenever it is reached, so it acts as the else only when it
    // comes last.
    bool taken = branch->Child1 == nullptr;
    if (!taken) {
      TkxScriptVariants values;
      EvalList(branch->Child1, values);
      // The first value equal to the selector picks the branch; at most one branch runs.
      for (int i = 0; i < values.Count() && !taken; ++i) {
        taken = ValuesEqual(values.Items(i).Value(), selector.Value());
      }
    }
    if (taken) {
      RunBlock(branch->Child2);
      break;
    }
  }
  Pop();
}

void TkxScriptExec::ExecTry(const Node* node) {
  Push(node);
  // The push depth is saved so statements an exception left pushed are dropped before the handler
  // block runs.
  const size_t top = stack_.size();
  if (node->NodeKind == skTryExcept) {
    bool failed = false;
    try {
      RunBlock(node->Child1);
    } catch (...) {
      // Out-of-memory and budget errors skip the EXCEPT block and end the run.
      if (EndsTheRun(std::current_exception())) throw;
      failed = true;
    }
    // The EXCEPT block runs after the catch clause has ended, so the caught exception is released
    // by then.
    if (failed) {
      stack_.resize(top);
      RunBlock(node->Child2);
    }
  } else {
    try {
      RunBlock(node->Child1);
    } catch (...) {
      // On a caught error the FINALLY block runs and the error is rethrown; budget and memory
      // errors skip it.
      if (EndsTheRun(std::current_exception())) throw;
      stack_.resize(top);
      RunBlock(node->Child2);
      throw;
    }
    // Without an error the FINALLY block runs after the stack is trimmed the same way.
    stack_.resize(top);
    RunBlock(node->Child2);
  }
  Pop();
}

void TkxScriptExec::StoreTarget(const Node* node, const TkxScriptVar& value) {
  if (node->Child2) {
    StoreThroughChain(node, value);
    return;
  }
  // A name with arguments is a function call and cannot be assigned.
  if (node->Child1) RuntimeError(103, Bracketed(GBK("不能给函数< %s >赋值！"), node->Text));
  // A known variable takes the value; an unknown name is offered to the host as atWriteVar with a
  // copy, and an unhandled write is runtime error 1.
  if (TkxScriptVar* variable = Lookup(node->Text)) {
    variable->Assign(&value);
    return;
  }
  TkxScriptVar copy;
  copy.Assign(&value);
  if (!AskHost(atWriteVar, node->Text, copy, nullptr, nullptr)) {
    RuntimeError(1, Bracketed(GBK("未定义的变量< %s >！"), node->Text));
  }
}

// For a.b.c = 1, the base a comes from a variable or the host, b is read from it with atObjRead,
// and c is written on b with atObjWrite.
void TkxScriptExec::StoreThroughChain(const Node* node, const TkxScriptVar& value) {
  const std::string& name = node->Text;
  TkxScriptVar fresh;
  TkxScriptVar* base = nullptr;
  if (!node->Child1) {
    base = Lookup(name);
    if (!base) {
      base = &fresh;
      if (!AskHost(atReadVar, name, fresh, nullptr, nullptr) &&
          !AskHost(atGetFunc, name, fresh, nullptr, nullptr)) {
        RuntimeError(1, Bracketed(GBK("未定义的变量< %s >！"), name));
      }
    }
  } else {
    TkxScriptVariants args;
    EvalList(node->Child1, args);
    base = &fresh;
    if (!AskHost(atGetFunc, name, fresh, &args, nullptr)) {
      RuntimeError(1, Bracketed(GBK("未知函数/过程调用< %s >！"), name));
    }
  }
  // A base that is no object, or a nil one, is runtime error 103.
  if (base->Kind() != vkObject || base->AsObject() == nullptr) {
    RuntimeError(103, Bracketed(GBK("无效对象变量< %s >访问，对象为nil！"), name));
  }
  TkxHostObject* object = base->AsObject();
  TkxScriptVar step;
  const Node* property = node->Child2;
  for (; property->Child2; property = property->Child2) {
    TkxScriptVariants args;
    EvalList(property->Child1, args);
    if (!AskHost(atObjRead, property->Text, step, &args, object)) {
      RuntimeError(3, GBK("类<") + ClassNameOf(object) + ">" +
                          Bracketed(GBK("未知的对象属性调用< %s >！"), property->Text));
    }
    // The property just read becomes the object the next name applies to.
    object = step.AsObject();
  }
  TkxScriptVariants args;
  EvalList(property->Child1, args);
  TkxScriptVar written;
  written.Assign(&value);
  if (!AskHost(atObjWrite, property->Text, written, &args, object)) {
    RuntimeError(3, GBK("类<") + ClassNameOf(object) + ">" +
                        Bracketed(GBK("未知的对象属性调用< %s >！"), property->Text));
  }
}

// The base is found as for a read, with the call's own arguments passed to the host; every
// property but the last is read, and the last is called as atObjMethod.
void TkxScriptExec::CallMethod(const Node* node, TkxScriptVariants& args) {
  const std::string& name = node->Text;
  TkxScriptVar target;
  if (!node->Child1) {
    if (TkxScriptVar* found = Lookup(name)) {
      target.Assign(found);
    } else if (!AskHost(atReadVar, name, target, &args, nullptr) &&
               !AskHost(atGetFunc, name, target, &args, nullptr)) {
      RuntimeError(1, GBK("变量 ") + name + GBK("不存在！") + "\r\nVariant " + name + " not exists!");
    }
  } else if (!AskHost(atGetFunc, name, target, &args, nullptr)) {
    RuntimeError(2, GBK("函数 ") + name + GBK("未定义！") + "\r\nFunction " + name + " not exists!");
  }
  const std::string not_object =
      name + GBK(":只有对象变量才能拥有属性！") + "\r\nOnly ObjectVariant can use property!";
  // The base, and each link read after it, must be an object, else runtime error 101.
  if (target.Kind() != vkObject) RuntimeError(101, not_object);
  const Node* property = node->Child2;
  for (; property->Child2; property = property->Child2) {
    TkxHostObject* object = target.AsObject();
    // target is cleared before each read so the host fills in a fresh value.
    target.Clear();
    args.Clear();
    EvalList(property->Child1, args);
    AskHost(atObjRead, property->Text, target, &args, object);
    if (target.Kind() != vkObject) RuntimeError(101, not_object);
  }
  args.Clear();
  EvalList(property->Child1, args);
  AskHost(atObjMethod, property->Text, target, &args, target.AsObject());
}

void TkxScriptExec::CheckMacroDepth() const {
  // Depth counts from the outermost executor: each nested one gets its caller's depth plus one in
  // ShareRunSettings.
  if (macro_depth_ >= kMaxMacroDepth) {
    throw EScriptError(Bracketed(GBK("宏调用嵌套超过< %s >层！"), std::to_string(kMaxMacroDepth)));
  }
}

void TkxScriptExec::ShareRunSettings(TkxScriptExec& other) const {
  other.OnBegin = OnBegin;
  other.OnEnd = OnEnd;
  other.OnAction = OnAction;
  other.OnError = OnError;
  other.GlobalVars = GlobalVars;
  other.HostObject = HostObject;
  other.UseStdFuncLib = UseStdFuncLib;
  other.function_library_ = function_library_;
  // nested_ makes Execute keep the budget running and Run keep the shared locals and parameters.
  other.nested_ = true;
  other.macro_depth_ = macro_depth_ + 1;
  // The nested run spends the caller's budget pointer, so a macro cannot reset the limit.
  other.budget_ = budget_;
}

void TkxScriptExec::RunMacro(const std::string& text) {
  // An empty macro text does nothing and is not counted against the depth.
  if (text.empty()) return;
  CheckMacroDepth();
  TkxScriptWordParse lexer;
  // A line end is appended so the last statement ends like the others.
  lexer.Parse(text + "\r\n");
  TkxSyntaxTree tree;
  tree.ParseStatements(lexer);
  TkxScriptExec nested;
  ShareRunSettings(nested);
  // The macro works on its caller's locals and parameters.
  nested.locals_ = locals_;
  nested.params_ = params_;
  // The macro runs on the caller's thread with the caller's arguments and context variables, on
  // its own push stack.
  nested.Execute(tree, args_, context_vars_);
}

void TkxScriptExec::StartMacroThread(const std::string& text) {
  if (text.empty()) return;
  CheckMacroDepth();
  // Finished workers are dropped first so the list does not keep them.
  std::erase_if(threads_, [](const std::unique_ptr<TkxScriptThread>& thread) { return thread->Finished(); });
  // The worker's executor keeps its own empty locals and parameters.
  auto executor = std::make_unique<TkxScriptExec>();
  ShareRunSettings(*executor);
  // ShareRunSettings pointed the worker at the caller's budget; this repoints it so the worker's
  // steps are not charged to the caller.
  executor->budget_ = &executor->own_budget_;  // a worker runs on its own time
  auto thread = std::make_unique<TkxScriptThread>(text, std::move(executor), args_, context_vars_);
  try {
    thread->Start();
  } catch (const std::system_error&) {
    throw EScriptError(GBK("无法启动脚本线程！"));
  }
  threads_.push_back(std::move(thread));
  // Give the worker a moment to start before the statement ends.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void TkxScriptExec::EvalList(const Node* first, TkxScriptVariants& table) {
  int position = 0;
  for (const Node* node = first; node; node = node->Next) {
    // Arguments are named "1", "2", and so on in order, while Items indexes them from 0.
    Eval(node, table.Append(std::to_string(++position)));
  }
}

// Order: locals, then parameters, then context variables, then globals. With parameters (a, b) and
// one argument, a reads args_ item 0 and b its own parameter slot.
TkxScriptVar* TkxScriptExec::Lookup(std::string_view name) const {
  if (TkxScriptVar* local = locals_->Find(name)) return local;
  const int parameter = params_->IndexOf(name);
  if (parameter >= 0) {
    if (args_ && parameter < args_->Count()) return &args_->Items(parameter);
    return &params_->Items(parameter);
  }
  if (context_vars_) {
    if (TkxScriptVar* context = context_vars_->Find(name)) return context;
  }
  if (GlobalVars) return GlobalVars->Find(name);
  return nullptr;
}

bool TkxScriptExec::AskHost(TkxActionType act, const std::string& name, TkxScriptVar& value,
                            TkxScriptVariants* params, TkxHostObject* object) {
  // self is answered here, and only for reads; without a host object it is a plain error.
  if (act == atReadVar && SameTextAscii(name, "self")) {
    if (!HostObject) throw EScriptPlainError(GBK("未定义脚本宿主对象Self！"));
    value.SetObject(HostObject);
    return true;
  }
  // Without a handler every host request answers false, and the caller reports the name.
  if (!OnAction) return false;
  bool succeed = false;
  OnAction(*this, act, object, name, params, value, succeed);
  return succeed;
}

void TkxScriptExec::RuntimeError(int code, const std::string& message) {
  bool can_stop = true;
  // OnError may clear can_stop, but the error is thrown either way; can_stop only decides whether
  // flow_state_ becomes fsExit.
  if (OnError) OnError(*this, code, message, can_stop);
  if (can_stop) flow_state_ = fsExit;
  // Outside a run tree_ is null and the function name stays empty.
  const std::string function_name = tree_ ? tree_->FunctionName() : std::string();
  throw EScriptError(GBK("程序执行错误！") + "\r\n\r\n" + GBK("所在函数/过程：") + function_name + "\r\n" +
                     GBK("错误号：") + std::to_string(code) + "\r\n" + GBK("错误信息：") + message);
}

void TkxScriptExec::Eval(const Node* node, TkxScriptVar& target) {
  // A null or non-expression node leaves target untouched and spends nothing.
  if (!node || node->NodeClass != ncExpression) return;
  budget_->Step();
  EvalNode(node, target);
  const TkxValue& value = target.Value();
  if (value.Type() == TVarType::String) CheckTextSize(value.StringValue().size());
  // Every node charges the value it produced, so a + b charges a, b and the sum.
  budget_->Charge(value);
}

void TkxScriptExec::EvalNode(const Node* node, TkxScriptVar& target) {
  switch (node->NodeKind) {
    case ekLiteral:
      switch (node->Code) {
        case ltInteger: {
          // Literal text is converted at every evaluation; a failure is EConvertError, which
          // Evaluate passes on unchanged.
          const auto integer = TryTextToInt(node->Text);
          if (!integer) throw EConvertError("'" + node->Text + "' is not a valid integer value");
          target.SetValue(TkxValue::FromInteger(*integer));
          break;
        }
        case ltReal: {
          const auto real = TryTextToFloat(node->Text);
          if (!real) throw EConvertError("'" + node->Text + "' is not a valid floating point value");
          target.SetValue(TkxValue::FromDouble(*real));
          break;
        }
        case ltDateTime: {
          const auto date = TryTextToDateTime(node->Text);
          if (!date) throw EConvertError("'" + node->Text + "' is not a valid date and time");
          target.SetValue(TkxValue::FromDate(*date));
          break;
        }
        default:
          target.SetValue(TkxValue::FromString(node->Text));
      }
      break;
    case ekIdentifier:
      // True, False, Null and nil are matched before any lookup, so no variable can shadow them.
      if (SameTextAscii(node->Text, "True")) {
        target.SetValue(TkxValue::FromBoolean(true));
      } else if (SameTextAscii(node->Text, "False")) {
        target.SetValue(TkxValue::FromBoolean(false));
      } else if (SameTextAscii(node->Text, "Null")) {
        target.SetValue(TkxValue::Null());
      } else if (SameTextAscii(node->Text, "nil")) {
        target.SetObject(nullptr);
      } else {
        EvalName(node, target);
      }
      break;
    case ekCall:
      EvalName(node, target);
      break;
    case ekOperator:
      EvalOperator(node, target);
      break;
    default:
      break;
  }
}

void TkxScriptExec::EvalName(const Node* node, TkxScriptVar& target) {
  const std::string& name = node->Text;
  target.Clear();
  if (!node->Child1) {
    // Without arguments a variable comes before a library function of the same name, which comes
    // before the host.
    if (TkxScriptVar* variable = Lookup(name)) {
      target.Assign(variable);
    } else if (UseStdFuncLib && Library().HasFunction(name)) {
      TkxValue result;
      if (!Library().CallFunction(name, nullptr, result))
        RuntimeError(5, Bracketed(GBK("函数/过程< %s >调用出错！"), name));
      target.SetValue(std::move(result));
    } else if (!AskHost(atReadVar, name, target, nullptr, nullptr) &&
               !AskHost(atGetFunc, name, target, nullptr, nullptr)) {
      RuntimeError(1, Bracketed(GBK("未定义的变量< %s >！"), name));
    }
  } else {
    TkxScriptVariants args;
    EvalList(node->Child1, args);
    // With arguments the library comes before the host, and variables are not considered.
    if (UseStdFuncLib && Library().HasFunction(name)) {
      TkxValue result;
      if (!Library().CallFunction(name, &args, result))
        RuntimeError(5, Bracketed(GBK("函数/过程< %s >调用出错！"), name));
      target.SetValue(std::move(result));
    } else if (!AskHost(atGetFunc, name, target, &args, nullptr)) {
      RuntimeError(2, Bracketed(GBK("未知函数/过程调用< %s >！"), name));
    }
  }
  if (node->Child2) ReadChain(node, target);
}

void TkxScriptExec::ReadChain(const Node* base, TkxScriptVar& target) {
  if (target.Kind() != vkObject) RuntimeError(100, GBK("非对象变量拥有属性列表！"));
  if (!target.AsObject())
    RuntimeError(103, Bracketed(GBK("无效对象变量< %s >访问，对象为nil！"), base->Text));
  TkxScriptVar value;
  value.SetObject(target.AsObject());
  // The walk stops early once a read yields no object, and that value becomes the result.
  for (const Node* property = base->Child2; property && value.Kind() == vkObject;
       property = property->Child2) {
    TkxHostObject* object = value.AsObject();
    value.Clear();
    TkxScriptVariants args;
    EvalList(property->Child1, args);
    if (!AskHost(atObjRead, property->Text, value, &args, object)) {
      RuntimeError(3, GBK("类<") + ClassNameOf(object) + ">" +
                          Bracketed(GBK("未知的对象属性调用< %s >！"), property->Text));
    }
  }
  target.Assign(&value);
}

void TkxScriptExec::EvalOperator(const Node* node, TkxScriptVar& target) {
  const int16_t op = node->Code;
  // A Boolean operand is negated; any other is read as an integer and its bits are inverted.
  if (op == opNot) {
    TkxScriptVar operand;
    Eval(node->Child2, operand);
    if (operand.Kind() == vkBoolean) {
      target.SetValue(TkxValue::FromBoolean(!operand.AsBoolean()));
    } else {
      target.SetValue(TkxValue::FromInteger(~operand.AsInteger()));
    }
    return;
  }
  if (op == opIn) {
    TkxScriptVar left;
    Eval(node->Child1, left);
    TkxScriptVariants elements;
    EvalList(node->Child2, elements);
    bool found = false;
    // True as soon as any list element equals the left value; an empty list gives false.
    for (int i = 0; i < elements.Count() && !found; ++i)
      found = ValuesEqual(elements.Items(i).Value(), left.Value());
    target.SetValue(TkxValue::FromBoolean(found));
    return;
  }
  TkxScriptVar left;
  TkxScriptVar right;
  Eval(node->Child1, left);
  Eval(node->Child2, right);
  const bool left_object = left.Kind() == vkObject;
  const bool right_object = right.Kind() == vkObject;
  // Mixing an object with a non-object is runtime error 1001; two objects pass on.
  if (left_object != right_object) RuntimeError(1001, GBK("表达式中变量类型不一致，其中有对象的算术运算"));
  switch (op) {
    case opAdd:
      target.SetValue(ValueAdd(left.GetValue(), right.GetValue()));
      break;
    case opSub:
      target.SetValue(ValueSubtract(left.GetValue(), right.GetValue()));
      break;
    case opMul:
      target.SetValue(ValueMultiply(left.GetValue(), right.GetValue()));
      break;
    case opDiv:
      target.SetValue(ValueDivide(left.GetValue(), right.GetValue()));
      break;
    case opMod: {
      const int32_t x = left.AsInteger();
      const int32_t y = right.AsInteger();
      if (y == 0) throw EDivByZero();
      // y = -1 answers 0 directly: x mod -1 is always 0, and INT32_MIN % -1 would overflow in C++.
      target.SetValue(TkxValue::FromInteger(y == -1 ? 0 : x % y));
      break;
    }
    case opIntDiv: {
      const int64_t x = left.AsInteger();
      const int64_t y = right.AsInteger();
      if (y == 0) throw EDivByZero();
      const int64_t quotient = x / y;  // only INT32_MIN \ -1 leaves 32 bits: it widens
      if (quotient > INT32_MAX) {
        target.SetValue(TkxValue::FromInt64(quotient));
      } else {
        target.SetValue(TkxValue::FromInteger(static_cast<int32_t>(quotient)));
      }
      break;
    }
    case opPower:
      // A pole or NaN is raised: 0 ^ -1 is an overflow, (-8) ^ 0.5 an invalid operation.
      target.SetValue(TkxValue::FromDouble(CheckedReal(std::pow(left.AsFloat(), right.AsFloat()))));
      break;
    case opAnd:
    case opOr:
      // The left operand's kind chooses logical or bitwise; the right one is converted to match.
      if (left.Kind() == vkBoolean) {
        const bool x = left.AsBoolean();
        const bool y = right.AsBoolean();
        target.SetValue(TkxValue::FromBoolean(op == opAnd ? (x && y) : (x || y)));
      } else {
        const int32_t x = left.AsInteger();
        const int32_t y = right.AsInteger();
        target.SetValue(TkxValue::FromInteger(op == opAnd ? (x & y) : (x | y)));
      }
      break;
    case opXor:
      target.SetValue(TkxValue::FromInteger(left.AsInteger() ^ right.AsInteger()));
      break;
    case opShr:
    case opShl: {
      const auto x = static_cast<uint32_t>(left.AsInteger());
      // The count keeps its low five bits, so shl 33 shifts by 1; shr is logical, so -1 shr 28
      // gives 15.
      const auto count = static_cast<uint32_t>(right.AsInteger()) & 31u;
      target.SetValue(TkxValue::FromInteger(static_cast<int32_t>(op == opShr ? x >> count : x << count)));
      break;
    }
    case opGreater:
    case opLess:
    case opEqual:
    case opGreaterEqual:
    case opLessEqual:
    case opNotEqual: {
      int order = 0;
      if (left_object && (op == opEqual || op == opNotEqual)) {
        // Two objects compare for equality by the IntegerValue of each; other comparisons of
        // objects go to CompareValues.
        order = left.Value().IntegerValue() == right.Value().IntegerValue() ? 0 : 1;
      } else {
        order = CompareValues(left.GetValue(), right.GetValue());
      }
      bool result = false;
      switch (op) {
        case opGreater:
          result = order > 0;
          break;
        case opLess:
          result = order < 0;
          break;
        case opEqual:
          result = order == 0;
          break;
        case opGreaterEqual:
          result = order >= 0;
          break;
        case opLessEqual:
          result = order <= 0;
          break;
        default:
          result = order != 0;
          break;
      }
      target.SetValue(TkxValue::FromBoolean(result));
      break;
    }
    default:
      break;
  }
}

}  // namespace tagpress

/*
 * Drives the script executor end to end through a fixture that wires one TkxScriptExec to a
 * four-function test library and a global variable list. Single expressions go through Evaluate,
 * and whole function texts are lexed, parsed into a syntax tree and executed by Run; either way
 * the outcome is read from ResultVar. Failures are compared by the full text of the thrown error,
 * which RuntimeMessage and ExpressionSyntaxMessage rebuild from function name, code and message.
 * Handlers on OnAction, OnError, OnBegin and OnEnd play the host and record what the executor asks
 * of them, and the ExecutorBounds tests build a bare executor to check the size limits.
 */
#include "script/script_exec.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/text_codec.h"
#include "script/script_errors.h"
#include "script/text_limit.h"
#include "script/value_operators.h"

namespace tagpress {
namespace {

// A small library standing in for the standard one: Twice(x), Answer,
// Fail(...) which always fails, and Log(x) which records its argument.
class TTestFunctions final : public TkxCustomFunctions {
 public:
  // DefineFunctions must run before any lookup, so the constructor fills the name table at once;
  // the class is final, so the call reaches this class's version.
  TTestFunctions() { DefineFunctions(); }
  // Texts passed to Log, in call order. Tests read it to learn which statements really ran, such
  // as a FINALLY block, or to confirm that injected calls never did.
  std::vector<std::string> logged;

  // Finds the descriptor registered under the name, rejects unknown names and short argument lists
  // by returning false, then dispatches on the descriptor's Id. Result is reset to Null first, so
  // a rejected call leaves no earlier value behind. A false return is what Fail(1) turns into
  // error code 5 in EvaluateFailures.
  bool CallFunction(std::string_view name, const TkxScriptVariants* params, TkxValue& result) override {
    result = TkxValue::Null();
    const TkxFuncDesc* function = FindFunction(name);
    // params is null when the call has no argument list, as in a bare Answer, so the count then
    // falls back to 0.
    const int count = params ? params->Count() : 0;
    // The second field of each descriptor is the minimum count: Twice and Log need one argument,
    // which also makes Items(0) below valid.
    if (!function || count < function->MinParams) return false;
    switch (function->Id) {
      case 1:
        // Multiplying by an Integer 2 keeps integer input integer, so Twice(21) yields Integer 42.
        result = ValueMultiply(params->Items(0).GetValue(), TkxValue::FromInteger(2));
        return true;
      case 2:
        result = TkxValue::FromInteger(42);
        return true;
      case 3:
        // Fail accepts any arguments and reports failure, giving the executor's call-error path a
        // trigger.
        return false;
      case 4:
        // AsString of the first argument is stored, so Log(1) would record the text 1.
        logged.push_back(params->Items(0).AsString());
        return true;
    }
    return false;
  }

 protected:
  // Registers each name with its Id, which CallFunction switches on, and its minimum argument
  // count; AddFunction hands back a slot that the descriptor is assigned into.
  void DefineFunctions() override {
    AddFunction("Twice") = TkxFuncDesc{1, 1};
    AddFunction("Answer") = TkxFuncDesc{2, 0};
    AddFunction("Fail") = TkxFuncDesc{3, 0};
    AddFunction("Log") = TkxFuncDesc{4, 1};
  }
};

// Gives each test a fresh executor bound to the library and globals. Those two members are
// declared before exec, so they are built before it and destroyed after it while it still points
// at them.
class Executor : public ::testing::Test {
 protected:
  Executor() {
    exec.SetFunctionLibrary(&library);
    exec.GlobalVars = &globals;
    // A global whose name is GBK text and that holds the text 123; expressions read it as a
    // string, or as the number 124 when 1 is added.
    globals.Add(GBK("条码数字")).SetValue(TkxValue::FromString("123"));
  }

  // Runs a whole script text and returns its result.
  const TkxScriptVar& Run(const std::string& text, TkxScriptVariants* args = nullptr) {
    // Lexing, parsing one function from token 0 and executing happen in that order on the same
    // text, and execution gets the positional args and no context list. The returned reference
    // points into exec, so the next Run or Evaluate replaces what it shows.
    TkxScriptWordParse lexer;
    EXPECT_TRUE(lexer.Parse(text));
    TkxSyntaxTree tree;
    int index = 0;
    tree.ParseFunction(lexer, index);
    exec.Execute(tree, args, nullptr);
    return exec.ResultVar();
  }

  // The message of the EScriptError that running the text raises.
  std::string RunError(const std::string& text) {
    // Only EScriptError is caught, so other exceptions still leave the test. A clean run yields no
    // error, which lets the tables compare one string either way.
    try {
      Run(text);
    } catch (const EScriptError& error) {
      return error.what();
    }
    return "no error";
  }

  // Works like RunError for a bare expression; an Evaluate that returns false without throwing
  // also counts as no error.
  std::string EvaluateError(const std::string& expr) {
    try {
      exec.Evaluate(expr);
    } catch (const EScriptError& error) {
      return error.what();
    }
    return "no error";
  }

  TTestFunctions library;
  TkxScriptVariants globals;
  TkxScriptExec exec;
};

// Builds the text a runtime error carries: a header, a blank line, then the function name, error
// code and message on lines joined by CRLF. Statements of a macro pass an empty name, and errors
// from Evaluate name the wrapper function __exp_comput and get the expression appended after one
// more CRLF.
std::string RuntimeMessage(const std::string& function, int code, const std::string& message) {
  return GBK("程序执行错误！") + "\r\n\r\n" + GBK("所在函数/过程：") + function + "\r\n" + GBK("错误号：") +
         std::to_string(code) + "\r\n" + GBK("错误信息：") + message;
}

TEST_F(Executor, EvaluateResults) {
  struct Case {
    std::string expr;
    std::string text;
    TVarType type;
  };
  // The expected types show the promotion rules. Unary minus gives Double, so -5 and 2*-3 are
  // Double while 1+2*3 stays Integer. Text plus number is Double, 5 and 3 gives 1, not 0 gives -1,
  // and 15% gives 0.15. An Integer sum past 2147483647 widens to Int64, and answer in lower case
  // still calls Answer.
  const Case cases[] = {
      /* 0 */ {"1+2*3", "7", TVarType::Integer},
      /* 1 */ {"1/3", "0.333333333333333", TVarType::Double},
      /* 2 */ {"", "", TVarType::Null},
      /* 3 */ {"2*-3", "-6", TVarType::Double},
      /* 4 */ {"-5", "-5", TVarType::Double},
      /* 5 */ {GBK("条码数字"), "123", TVarType::String},
      /* 6 */ {GBK("条码数字") + "+1", "124", TVarType::Double},
      /* 7 */ {"5 and 3", "1", TVarType::Integer},
      /* 8 */ {"True and 'yes'", "True", TVarType::Boolean},
      /* 9 */ {"True xor False", "0", TVarType::Integer},
      /* 10 */ {"7 mod 3", "1", TVarType::Integer},
      /* 11 */ {"-7 mod 3", "-1", TVarType::Integer},
      /* 12 */ {"7 \\ 2", "3", TVarType::Integer},
      /* 13 */ {"1 shl 4", "16", TVarType::Integer},
      /* 14 */ {"2 in [1, 2, 3]", "True", TVarType::Boolean},
      /* 15 */ {"5 in [1, 2]", "False", TVarType::Boolean},
      /* 16 */ {"Twice(21)", "42", TVarType::Integer},
      /* 17 */ {"answer", "42", TVarType::Integer},
      /* 18 */ {"not 0", "-1", TVarType::Integer},
      /* 19 */ {"not True", "False", TVarType::Boolean},
      /* 20 */ {"15%", "0.15", TVarType::Double},
      /* 21 */ {"'10' < 9", "False", TVarType::Boolean},
      /* 22 */ {"Null = Null", "True", TVarType::Boolean},
      /* 23 */ {"'a' + 'b'", "ab", TVarType::String},
      /* 24 */ {"x and not y", "-1", TVarType::Integer},  // reads as not y, y being the empty text
      /* 25 */ {"1 = 1 and 2 < 1", "False", TVarType::Boolean},
      /* 26 */ {"null", "", TVarType::Null},
      /* 27 */ {"(1+2)*3", "9", TVarType::Integer},
      /* 28 */ {"2147483647 + 1", "2147483648", TVarType::Int64},
  };
  // x and y must exist before the loop because case 24 reads them; y holds the empty text.
  globals.Add("x").SetValue(TkxValue::FromInteger(6));
  globals.Add("y").SetValue(TkxValue::FromString(""));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // ASSERT stops at the first refused expression, since the checks below would otherwise read
    // the previous case's result.
    ASSERT_TRUE(exec.Evaluate(cases[i].expr));
    EXPECT_EQ(exec.ResultVar().AsString(), cases[i].text);
    EXPECT_EQ(exec.ResultVar().Value().Type(), cases[i].type);
  }
}

TEST_F(Executor, EvaluateFailures) {
  // A tab inside the expression makes Evaluate return false instead of throwing.
  EXPECT_FALSE(exec.Evaluate("1\t+1"));
  EXPECT_EQ(EvaluateError("1/0"), GBK("表达式计算除零！"));
  EXPECT_EQ(EvaluateError("1.0E308*10"), GBK("表达式计算溢出！"));
  EXPECT_THROW(exec.Evaluate("1\\0"), EDivByZero);
  EXPECT_THROW(exec.Evaluate("1 mod 0"), EDivByZero);
  EXPECT_THROW(exec.Evaluate("1e5"), EConvertError);
  EXPECT_THROW(exec.Evaluate("'a' + 1"), EConvertError);
  EXPECT_THROW(exec.Evaluate("0/0"), EInvalidOp);
  // Unknown names and failed calls name the wrapper function __exp_comput and append the
  // expression after the message. The codes are 1 for an undefined variable, 5 for a call the
  // library refused and 2 for a name no library knows.
  EXPECT_EQ(EvaluateError("foo"),
            RuntimeMessage("__exp_comput", 1, GBK("未定义的变量< foo >！")) + "\r\nfoo");
  EXPECT_EQ(EvaluateError("Fail(1)"),
            RuntimeMessage("__exp_comput", 5, GBK("函数/过程< Fail >调用出错！")) + "\r\nFail(1)");
  EXPECT_EQ(EvaluateError("nothing(1)"),
            RuntimeMessage("__exp_comput", 2, GBK("未知函数/过程调用< nothing >！")) + "\r\nnothing(1)");
  // Syntax errors leave Evaluate without the expression appended.
  EXPECT_EQ(EvaluateError("2^3").substr(0, GBK("语法分析错误！").size()), GBK("语法分析错误！"));
  // The expression text must not appear anywhere in a syntax error's message.
  EXPECT_EQ(EvaluateError("2^3").find("2^3"), std::string::npos);
  // Without a HostObject, self raises the plain error type, whose text is the message alone, with
  // no header, code or expression.
  try {
    exec.Evaluate("self.Caption");
    FAIL();
  } catch (const EScriptPlainError& error) {
    EXPECT_EQ(error.what(), GBK("未定义脚本宿主对象Self！"));
  }
  // A property of an integer is error code 100, and the expression is appended as for other
  // runtime errors.
  globals.Add("five").SetValue(TkxValue::FromInteger(5));
  EXPECT_EQ(EvaluateError("five.Prop"),
            RuntimeMessage("__exp_comput", 100, GBK("非对象变量拥有属性列表！")) + "\r\nfive.Prop");
}

TEST_F(Executor, EvaluateRefusesLineEndsThatWouldStartStatements) {
  // A line end would turn the rest of the text into statements of the
  // wrapper function: loops, procedure calls, macros and threads.
  const char* const refused[] = {"1\r\nLog('injected')", "1\rLog('injected')", "1\nLog('injected')",
                                 "1\r\nmacro('Log(1)')", "1\r\n"};
  // A bare CR, LF or CRLF outside strings and comments must make Evaluate return false, even a
  // trailing line end on its own.
  for (size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(exec.Evaluate(refused[i]));
  }
  // None of the Log calls after a line end ran, so the refusal comes before anything executes.
  EXPECT_TRUE(library.logged.empty());
  // Line ends inside a string or a comment are no line ends of the script.
  ASSERT_TRUE(exec.Evaluate("'a\r\nb'"));
  EXPECT_EQ(exec.ResultVar().AsString(), "a\r\nb");
  // Braces delimit a comment, so the line end inside it is skipped and 1 + 1 gives 2.
  ASSERT_TRUE(exec.Evaluate("1 {\r\n} + 1"));
  EXPECT_EQ(exec.ResultVar().AsString(), "2");
}

// Each loop appends its counter as a digit through Result = Result * 10 + i, so passes 3, 2, 1
// give 321. With no pass, the integer Result keeps 0. A real upper bound is rounded half to even,
// so 2.5 allows passes 1 and 2 and 3.5 allows 1 to 4. Text bounds are read as numbers.
TEST_F(Executor, ForLoops) {
  struct Case {
    std::string loop;
    std::string result;
  };
  const Case cases[] = {
      /* 0 */ {"for i = 3 downto 1", "321"},
      /* 1 */ {"for i = 1 to 0", "0"},
      /* 2 */ {"for i = 1 to 2.5", "12"},
      /* 3 */ {"for i = 1 to 3.5", "1234"},
      /* 4 */ {"for i = '2' to '4'", "234"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& result = Run("function f as integer\r\ndim i\r\n" + cases[i].loop +
                             "\r\n  Result = Result * 10 + i\r\nnext\r\nend");
    EXPECT_EQ(result.AsString(), cases[i].result);
  }
  // The pass count is fixed before the first pass; the variable keeps the last value.
  EXPECT_EQ(
      Run("function f as integer\r\ndim i\r\nfor i = 1 to 3\r\n  i = 10\r\n  Result = Result + 1\r\nnext\r\n"
          "end")
          .AsInteger(),
      3);
  // After the last pass i holds the upper bound 3, not one past it.
  EXPECT_EQ(Run("function f\r\ndim i\r\nfor i = 1 to 3\r\nnext\r\nResult = i\r\nend").AsInteger(), 3);
  // The counter must be a DIM local; an undeclared one is error 101.
  EXPECT_EQ(RunError("function f\r\nfor j = 1 to 3\r\nnext\r\nend"),
            RuntimeMessage("f", 101, GBK("FOR 语句中的循环变量只能是局部变量，请先定义变量 <j>")));
}

// In case 1 the loop breaks at i = 3 after Result reached 2, and 2 * 10 gives 20. In case 2
// continue skips even i, so 1 + 3 gives 4. In case 3 exit ends the function before Result is set,
// leaving empty text. CASE runs only the first branch whose list holds the value, and an else
// listed first is taken before a later match.
TEST_F(Executor, FlowControl) {
  struct Case {
    std::string body;
    std::string result;
  };
  // In case 8 an undefined name inside TRY jumps to EXCEPT, but with the default stop flag the run
  // ends after the first EXCEPT statement, so neither Result = 2 nor Result = 3 takes effect. In
  // case 9 the division by zero is caught and the function carries on after ENDTRY. A macro runs
  // its text in the caller's scope, so its assignments and DIM reach the caller, its exit ends
  // only the macro, and empty text does nothing.
  const Case cases[] = {
      /* 0 */ {"Result = 1\r\nbreak\r\nResult = 2", "1"},  // BREAK outside a loop ends the function
                                                           /* 1 */
      {"dim i\r\nfor i = 1 to 10\r\n  if i = 3 then break\r\n  Result = i\r\nnext\r\nResult = Result * 10",
       "20"},
      /* 2 */
      {"dim i\r\nResult = 0\r\nfor i = 1 to 4\r\n  if i mod 2 = 0 then continue\r\n  Result = Result + i\r\n"
       "next",
       "4"},
      /* 3 */
      {"dim i\r\ni = 0\r\nwhile i < 5\r\n  i = i + 1\r\n  if i = 4 then exit\r\nwend\r\nResult = 99\r\n"
       "Result = i",
       ""},
      /* 4 */ {"dim i\r\ni = 0\r\nwhile i < 5\r\n  i = i + 1\r\nwend\r\nResult = i", "5"},
      /* 5 */ {"case 2\r\n  1, 2: Result = 'first'\r\n  2, 3: Result = 'second'\r\nendcase", "first"},
      /* 6 */ {"case 2\r\n  else\r\n  Result = 'else'\r\n  2: Result = 'two'\r\nendcase", "else"},
      /* 7 */ {"case 9\r\n  1: Result = 'one'\r\nendcase", ""},
      /* 8 */
      {"try\r\n  x = undefinedname\r\nexcept\r\n  Result = 1\r\n  Result = 2\r\nendtry\r\nResult = 3", "1"},
      /* 9 */
      {"try\r\n  Result = 1 \\ 0\r\nexcept\r\n  Result = 'caught'\r\nendtry\r\nResult = Result + '!'",
       "caught!"},
      /* 10 */ {"if 1 < 2 then\r\n  Result = 'yes'\r\nelse\r\n  Result = 'no'\r\nendif", "yes"},
      /* 11 */ {"if 'false' then\r\n  Result = 'yes'\r\nelse\r\n  Result = 'no'\r\nendif", "no"},
      /* 12 */ {"Log('a')\r\nLog('b')\r\nResult = 'logged'", "logged"},
      /* 13 */ {"macro('Result = 5')\r\nmacro('')\r\nResult = Result + 1", "6"},
      /* 14 */ {"macro('exit')\r\nResult = 'after'", "after"},
      /* 15 */ {"dim x\r\nx = 1\r\nmacro('x = x + 4')\r\nResult = x", "5"},
      /* 16 */ {"macro('dim y', 'ignored')\r\ny = 3\r\nResult = y", "3"},
      // A runtime error in a macro stops the macro's run, not its caller's:
      // the whole EXCEPT block runs.
      /* 17 */
      {"try\r\n  macro('x = nobody')\r\nexcept\r\n  Result = 1\r\n  Result = 2\r\nendtry", "2"},
  };
  // Each body is wrapped in a function f header and an end line before it runs.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Run("function f\r\n" + cases[i].body + "\r\nend").AsString(), cases[i].result);
  }
  // Only case 12 calls Log, and the library keeps its list across all the cases.
  EXPECT_EQ(library.logged, (std::vector<std::string>{"a", "b"}));
}

// FINALLY runs its Log before the EDivByZero leaves Run, so both the throw and the recorded text
// are checked.
TEST_F(Executor, TryFinallyRunsAndPassesTheErrorOn) {
  EXPECT_THROW(Run("function f\r\ntry\r\n  Result = 1 \\ 0\r\nfinally\r\n  Log('finally')\r\nendtry\r\nend"),
               EDivByZero);
  EXPECT_EQ(library.logged, (std::vector<std::string>{"finally"}));
}

// A call used as an assignment target is error 103. Bare macro and macrothread fail as calls with
// code 5. Inside a macro, the function name in the message is empty.
TEST_F(Executor, RuntimeErrors) {
  EXPECT_EQ(RunError("function f\r\nnobody = 1\r\nend"),
            RuntimeMessage("f", 1, GBK("未定义的变量< nobody >！")));
  EXPECT_EQ(RunError("function f\r\ng(1) = 1\r\nend"),
            RuntimeMessage("f", 103, GBK("不能给函数< g >赋值！")));
  EXPECT_EQ(RunError("function f\r\nnoproc(1)\r\nend"),
            RuntimeMessage("f", 5, GBK("函数/过程< noproc >调用出错！")));
  EXPECT_EQ(RunError("function f\r\nmacro\r\nend"),
            RuntimeMessage("f", 5, GBK("函数/过程< macro >调用出错！")));
  EXPECT_EQ(RunError("function f\r\nmacrothread\r\nend"),
            RuntimeMessage("f", 5, GBK("函数/过程< macrothread >调用出错！")));
  // The statements of a macro belong to no function.
  EXPECT_EQ(RunError("function f\r\nmacro('x = nobody')\r\nend"),
            RuntimeMessage("", 1, GBK("未定义的变量< nobody >！")));
  // Names compare without case, so dim A after dim a is a duplicate; this error carries only its
  // message, without the runtime header.
  EXPECT_EQ(RunError("function f\r\ndim a\r\ndim A\r\nend"), GBK("变量< A >已经定义！"));
  // A Null condition cannot become a Boolean, so IF raises EConvertError.
  EXPECT_THROW(Run("function f\r\nif Null then x = 1\r\nend"), EConvertError);
  try {
    // A DIM that uses the name of a formal parameter raises the plain error type.
    Run("function f(p)\r\ndim p\r\nend");
    FAIL();
  } catch (const EScriptPlainError& error) {
    EXPECT_EQ(error.what(), GBK("变量定义冲突! 已存在形式参数 ") + "p !");
  }
}

// OnAction is asked for hostvalue, a name nothing else defines. Inside the handler, a second
// Evaluate on the same executor must be refused while the run is in progress, with the expression
// 1 appended to the message. The handler then supplies 1, so a + hostvalue gives 2 + 1 = 3.
TEST_F(Executor, ARunStartedFromAHandlerIsRefused) {
  std::string inner_error;
  exec.OnAction = [&](TkxScriptExec& sender, TkxActionType, TkxHostObject*, const std::string&,
                      TkxScriptVariants*, TkxScriptVar& value, bool& succeed) {
    try {
      sender.Evaluate("1");
    } catch (const EScriptError& error) {
      inner_error = error.what();
    }
    value.SetValue(TkxValue::FromInteger(1));
    succeed = true;
  };
  EXPECT_EQ(Run("function f\r\ndim a\r\na = 2\r\nResult = a + hostvalue\r\nend").AsInteger(), 3);
  EXPECT_EQ(inner_error, GBK("脚本正在执行，不能重入！") + "\r\n1");
  exec.OnAction = nullptr;
  EXPECT_TRUE(exec.Evaluate("1"));  // the executor is usable again after the run
}

TEST_F(Executor, MacroThatRunsItselfIsRefused) {
  // m holds a macro call naming m itself, so running it would start the same text again inside
  // itself; the run must end with an EScriptError.
  globals.Add("m").SetValue(TkxValue::FromString("macro(m)"));
  EXPECT_THROW(Run("function f\r\nmacro(m)\r\nend"), EScriptError);
}

TEST_F(Executor, OnErrorCanKeepTheFlowGoing) {
  std::vector<int> codes;
  // OnError sees each error's code and clears can_stop, which lets the flow go on past the error.
  exec.OnError = [&](TkxScriptExec&, int code, const std::string&, bool& can_stop) {
    codes.push_back(code);
    can_stop = false;
  };
  // With CanStop cleared the EXCEPT block runs to its end.
  EXPECT_EQ(
      Run("function f\r\ntry\r\n  x = nobody\r\nexcept\r\n  Result = 1\r\n  Result = 2\r\nendtry\r\nend")
          .AsInteger(),
      2);
  // Exactly one error reached the handler: code 1 for the undefined nobody.
  EXPECT_EQ(codes, std::vector<int>{1});
}

TEST_F(Executor, TypedResultsAndParameters) {
  // A function declared as float that sets nothing yields kind vkInteger with text 0. The string
  // type gives vkString, bool gives False and variant gives Null.
  const auto& floating = Run("function f as float\r\nend");
  EXPECT_EQ(floating.Kind(), vkInteger);
  EXPECT_EQ(floating.AsString(), "0");
  EXPECT_EQ(Run("function f as string\r\nend").Kind(), vkString);
  EXPECT_EQ(Run("function f as bool\r\nend").AsString(), "False");
  EXPECT_TRUE(Run("function f as variant\r\nend").Value().IsNull());
  // Arguments bind by position; a parameter without argument keeps its default.
  TkxScriptVariants args;
  // The argument's name first plays no part. It binds to a by position, so a = 5 and b keeps its
  // integer default 0, and 5 * 10 + 0 gives 50.
  args.Add("first").SetValue(TkxValue::FromInteger(5));
  EXPECT_EQ(Run("function f(a, b as integer)\r\nResult = a * 10 + b\r\nend", &args).AsString(), "50");
  EXPECT_EQ(exec.Locals().Count(), 0);  // cleared after the run
}

// The first function's macro DIM clashes with its parameter n and must fail. In the second, n
// first resolves to the context's N despite the case difference, ahead of the global n, and then
// the macro's DIM makes a local n that shadows both. Run again without context, the global is
// found instead.
TEST_F(Executor, LookupOrderLocalsParametersContextGlobals) {
  globals.Add("n").SetValue(TkxValue::FromString("global"));
  TkxScriptVariants context;
  context.Add("N").SetValue(TkxValue::FromString("context"));
  TkxScriptWordParse lexer;
  ASSERT_TRUE(lexer.Parse(
      "function f(n)\r\nResult = n\r\nmacro('dim n')\r\nn = 'local'\r\nResult = Result + n\r\nend"));
  TkxSyntaxTree tree;
  int index = 0;
  tree.ParseFunction(lexer, index);
  // A DIM clashing with a parameter is refused, also inside a macro.
  EXPECT_THROW(exec.Execute(tree, nullptr, &context), EScriptPlainError);

  ASSERT_TRUE(
      lexer.Parse("function f\r\nResult = n\r\nmacro('dim n')\r\nn = 'local'\r\nResult = Result + n\r\nend"));
  // index is reset to 0 inside the call so parsing starts again at the first token.
  tree.ParseFunction(lexer, index = 0);
  exec.Execute(tree, nullptr, &context);
  EXPECT_EQ(exec.ResultVar().AsString(), "contextlocal");  // the macro declared a local of its caller
  exec.Execute(tree, nullptr, nullptr);
  EXPECT_EQ(exec.ResultVar().AsString(), "globallocal");
  // Assigning the local n left the context variable unchanged.
  EXPECT_EQ(context.Items(0).AsString(), "context");
}

// The handler answers three names: reading hostvar gives 7, calling hostfn gives its argument
// count, and writing sink succeeds only for the value 3. Events are recorded as the action's
// number and name, so the expected list also fixes the numbers: write 1, read 0, function 3. 7 + 2
// gives 9, and begin and end frame the run.
TEST_F(Executor, HostAnswersNamesAndEvents) {
  std::vector<std::string> events;
  exec.OnBegin = [&](TkxScriptExec&) { events.push_back("begin"); };
  exec.OnEnd = [&](TkxScriptExec&) { events.push_back("end"); };
  exec.OnAction = [&](TkxScriptExec&, TkxActionType act, TkxHostObject*, const std::string& name,
                      TkxScriptVariants* params, TkxScriptVar& value, bool& succeed) {
    events.push_back(std::to_string(act) + ":" + name);
    if (act == atReadVar && name == "hostvar") {
      value.SetValue(TkxValue::FromInteger(7));
      succeed = true;
    } else if (act == atGetFunc && name == "hostfn") {
      value.SetValue(TkxValue::FromInteger(params ? params->Count() : -1));
      succeed = true;
    } else if (act == atWriteVar && name == "sink") {
      succeed = value.AsInteger() == 3;
    }
  };
  EXPECT_EQ(Run("function f\r\nsink = 3\r\nResult = hostvar + hostfn(1, 2)\r\nend").AsInteger(), 9);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "1:sink", "0:hostvar", "3:hostfn", "end"}));
}

// A host object whose class name is chosen at construction, defaulting to TTestObject, so error
// messages can name different classes.
class TTestObject final : public TkxHostObject {
 public:
  explicit TTestObject(std::string class_name = "TTestObject") : class_name_(std::move(class_name)) {}
  std::string ClassName() const override { return class_name_; }

 private:
  std::string class_name_;
};

// Reading self.Child.B.C asks the handler for Child and then B. B yields the plain value 7 and
// reading stops there, ignoring C. Writing B on the child is not handled, giving error 3 with the
// child's class name, which is TTestObject here. Arithmetic with the object itself is error 1001.
TEST_F(Executor, PropertyChainsThroughTheHost) {
  TTestObject object;
  TTestObject child;
  exec.OnAction = [&](TkxScriptExec&, TkxActionType act, TkxHostObject* target, const std::string& name,
                      TkxScriptVariants*, TkxScriptVar& value, bool& succeed) {
    if (act == atObjRead && target == &object && name == "Child") {
      value.SetObject(&child);
      succeed = true;
    } else if (act == atObjRead && target == &child && name == "B") {
      value.SetValue(TkxValue::FromInteger(7));
      succeed = true;
    }
  };
  exec.HostObject = &object;
  EXPECT_EQ(Run("function f\r\nResult = self.Child.B.C\r\nend").AsInteger(), 7);
  exec.HostObject = &object;
  EXPECT_EQ(RunError("function f\r\nself.Child.B = 1\r\nend"),
            RuntimeMessage("f", 3, GBK("类<TTestObject>未知的对象属性调用< B >！")));
  exec.HostObject = &object;
  EXPECT_EQ(RunError("function f\r\nResult = self + 1\r\nend"),
            RuntimeMessage("f", 1001, GBK("表达式中变量类型不一致，其中有对象的算术运算")));
}

TEST_F(Executor, HostObjectErrors) {
  // obj.Child is a TChild object; obj.B reads 7 and takes writes; the child
  // declines writes; obj.Gone holds no object; every method call is noted.
  TTestObject object;
  TTestObject child("TChild");
  std::vector<std::string> calls;
  // succeed is set at the end only for the handled reads and the write of B; the method branch and
  // all other requests return without it.
  exec.OnAction = [&](TkxScriptExec&, TkxActionType act, TkxHostObject* target, const std::string& name,
                      TkxScriptVariants* params, TkxScriptVar& value, bool& succeed) {
    if (act == atObjRead && target == &object && name == "Child") {
      value.SetObject(&child);
    } else if (act == atObjRead && target == &object && name == "B") {
      value.SetValue(TkxValue::FromInteger(7));
    } else if (act == atObjRead && target == &object && name == "Gone") {
      value.SetObject(nullptr);
    } else if (act == atObjWrite && target == &object && name == "B") {
      calls.push_back("B=" + value.AsString());
    } else if (act == atObjMethod) {
      calls.push_back((target ? target->ClassName() : "nil") + "." + name + "/" +
                      std::to_string(params->Count()));
      return;  // an unhandled method is no error either
    } else {
      return;
    }
    succeed = true;
  };
  // obj holds the object, none is an object variable holding null, and five is a plain integer.
  globals.Add("obj").SetObject(&object);
  globals.Add("none").SetObject(nullptr);
  globals.Add("five").SetValue(TkxValue::FromInteger(5));
  // Method-call statements on a non-object report the variable name followed by this bilingual
  // text, under code 101.
  const std::string not_object =
      GBK(":只有对象变量才能拥有属性！") + "\r\nOnly ObjectVariant can use property!";
  struct Case {
    std::string statement;
    int code;  // 0: no error
    std::string message;
  };
  // An assignment through a chain reports a non-object such as five like a null object, code 103.
  // An unknown function there is code 1, while the same name in a method-call statement is code 2
  // with a bilingual message.
  const Case cases[] = {
      // Reading in an expression.
      /* 0 */ {"Result = five.Prop", 100, GBK("非对象变量拥有属性列表！")},
      /* 1 */ {"Result = none.Prop", 103, GBK("无效对象变量< none >访问，对象为nil！")},
      /* 2 */ {"Result = obj.Child.Size", 3, GBK("类<TChild>未知的对象属性调用< Size >！")},
      /* 3 */ {"Result = obj.B.C", 0, ""},  // reading stops at the first value that is no object
                                            // Assigning through a chain.
      /* 4 */ {"none.B = 1", 103, GBK("无效对象变量< none >访问，对象为nil！")},
      /* 5 */ {"five.B = 1", 103, GBK("无效对象变量< five >访问，对象为nil！")},
      /* 6 */ {"nobody.B = 1", 1, GBK("未定义的变量< nobody >！")},
      /* 7 */ {"nofn(1).B = 1", 1, GBK("未知函数/过程调用< nofn >！")},
      /* 8 */ {"obj.Missing.B = 1", 3, GBK("类<TTestObject>未知的对象属性调用< Missing >！")},
      /* 9 */ {"obj.Child.B = 1", 3, GBK("类<TChild>未知的对象属性调用< B >！")},
      /* 10 */ {"obj.B = 2", 0, ""},
      // Method-call statements.
      /* 11 */ {"nobody.Go", 1, GBK("变量 nobody不存在！") + "\r\nVariant nobody not exists!"},
      /* 12 */ {"nofn(1).Go", 2, GBK("函数 nofn未定义！") + "\r\nFunction nofn not exists!"},
      /* 13 */ {"five.Go", 101, "five" + not_object},
      /* 14 */ {"obj.B.Go", 101, "obj" + not_object},
      /* 15 */ {"obj.Child.Go(1, 2)", 0, ""},
      /* 16 */ {"obj.Gone.Go", 0, ""},  // an object variable holding none is still an object
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Rows with code 0 expect no error; the others expect the runtime message for function f.
    const std::string expected =
        cases[i].code ? RuntimeMessage("f", cases[i].code, cases[i].message) : "no error";
    EXPECT_EQ(RunError("function f\r\n" + cases[i].statement + "\r\nend"), expected);
  }
  // Only the accepted write and the two method calls reach calls, in statement order. A null
  // target prints as nil, and the argument count follows the slash.
  EXPECT_EQ(calls, (std::vector<std::string>{"B=2", "TChild.Go/2", "nil.Go/0"}));
  // The same chain read in a plain run gives 7, the value of B.
  EXPECT_EQ(Run("function f\r\nResult = obj.B.C\r\nend").AsInteger(), 7);
  // Without a host object, self is an error of its own in statements too.
  try {
    Run("function f\r\nself.Close\r\nend");
    FAIL();
  } catch (const EScriptPlainError& error) {
    EXPECT_EQ(error.what(), GBK("未定义脚本宿主对象Self！"));
  }
}

// Each text ends in a binary or prefix operator with no operand, and must raise EScriptSyntaxError
// rather than return false.
TEST_F(Executor, ExpressionsEndingInAnOperatorAreSyntaxErrors) {
  const char* const refused[] = {"1+", "Today+", "2*", "1 mod", "not", "-"};
  for (size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(exec.Evaluate(refused[i]), EScriptSyntaxError);
  }
}

// The message of a syntax error in an expression: no wrapper function, the
// place counted in the expression's own lines and characters.
std::string ExpressionSyntaxMessage(const std::string& expected, int line, int column, const std::string& content) {
  // Line and column count from 1 in the expression's own text, and the content is the offending
  // token, empty when the text ended.
  return GBK("语法分析错误！") + "\r\n\r\n" + GBK("脚本语法错！") + "\r\n" + GBK("期待的是：") + expected + "\r\n" +
         GBK("出错位置：第") + std::to_string(line) + GBK("行,第") + std::to_string(column) + GBK("位") + "\r\n" +
         GBK("出错内容：") + content;
}

TEST_F(Executor, SyntaxErrorsArePlacedInTheUsersText) {
  struct Case {
    std::string expr;
    std::string expected;
    int line, column;
    std::string content;
  };
  // Foo(1 has five characters, so the missing bracket is at column 6, and in 1 2 the second token
  // starts at 3. The GBK name is four characters, so + is fifth and column 6 is past the end.
  // After the break inside the string, b' + has four characters. The escaped 'it\'s' is seven
  // characters as written, so 'x' starts at 9, and its content shows without quotes.
  const Case cases[] = {
      /* 0 */ {"Foo(1", GBK("右括号"), 1, 6, ""},
      /* 1 */ {"1 2", GBK("行结束符"), 1, 3, "2"},
      /* 2 */ {GBK("条码数字") + "+", GBK("操作数"), 1, 6, ""},  // a Chinese character is one column
      /* 3 */ {"'a\r\nb' +", GBK("操作数"), 2, 5, ""},           // a line break inside a string
      /* 4 */ {"'it\\'s' 'x'", GBK("行结束符"), 1, 9, "x"},     // an escape as written
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_EQ(EvaluateError(c.expr), ExpressionSyntaxMessage(c.expected, c.line, c.column, c.content));
  }
}

// OnAction throws std::bad_alloc for the procedure Exhaust. Neither EXCEPT nor FINALLY handles it:
// Run passes it on, and the FINALLY block's Log never runs. A failed library call inside TRY is
// still caught, and Result becomes 1.
TEST_F(Executor, OutOfMemoryPassesEveryTryBlock) {
  exec.OnAction = [](TkxScriptExec&, TkxActionType act, TkxHostObject*, const std::string& name,
                     TkxScriptVariants*, TkxScriptVar&, bool&) {
    if (act == atDoProc && name == "Exhaust") throw std::bad_alloc();
  };
  EXPECT_THROW(Run("function f\r\ntry\r\nExhaust\r\nexcept\r\nResult = 1\r\nendtry\r\nend"), std::bad_alloc);
  EXPECT_THROW(Run("function f\r\ntry\r\nExhaust\r\nfinally\r\nLog('finally')\r\nendtry\r\nend"), std::bad_alloc);
  EXPECT_TRUE(library.logged.empty());  // nothing more runs in the broken state
  // Any other error is still caught.
  EXPECT_EQ(Run("function f\r\ntry\r\nFail\r\nexcept\r\nResult = 1\r\nendtry\r\nend").AsInteger(), 1);
}

// Twenty million passes exceed the step budget, and the run ends with an EScriptLimitError naming
// kMaxSteps. TRY cannot catch it. The next run counts from zero again, so 1000 passes finish.
TEST_F(Executor, AStepBudgetEndsEveryRun) {
  const std::string loop = "dim i\r\nfor i = 1 to 20000000\r\nnext\r\n";
  try {
    Run("function f\r\n" + loop + "Result = i\r\nend");
    FAIL() << "the loop ran to its end";
  } catch (const EScriptLimitError& error) {
    EXPECT_NE(std::string(error.what()).find(std::to_string(TScriptBudget::kMaxSteps)), std::string::npos);
  }
  // A TRY block does not catch it.
  EXPECT_THROW(Run("function f\r\ntry\r\n" + loop + "except\r\nResult = 1\r\nendtry\r\nend"), EScriptLimitError);
  // The next run starts with the whole budget.
  EXPECT_EQ(Run("function f\r\ndim i\r\nfor i = 1 to 1000\r\nnext\r\nResult = i\r\nend").AsInteger(), 1000);
}

// VarArrayOf of `count` reads of the variable "big".
std::string ArrayOfReads(int count) {
  // For a count of 3 this builds VarArrayCount(VarArrayOf(big,big,big)); only the first read lacks
  // the comma.
  std::string expr = "VarArrayCount(VarArrayOf(";
  for (int i = 0; i < count; ++i) expr += i ? ",big" : "big";
  return expr + "))";
}

// big holds kMaxTextResult bytes, and each read inside the bracket counts toward the value budget.
// 60 reads stay under kMaxValueBytes, while 65 exceed it and raise an EScriptLimitError naming
// that limit. After the refusal, the same executor still evaluates 60 reads.
TEST(ExecutorBounds, AValueBudgetEndsABracket) {
  TkxScriptVariants globals;
  globals.Add("big").SetValue(TkxValue::FromString(std::string(kMaxTextResult, 'a')));  // 1 MiB
  TkxScriptExec exec;
  exec.GlobalVars = &globals;
  ASSERT_TRUE(exec.Evaluate(ArrayOfReads(60)));  // 60 MiB of texts
  EXPECT_EQ(exec.ResultVar().AsInteger(), 1);
  try {
    exec.Evaluate(ArrayOfReads(65));  // 65 MiB
    ADD_FAILURE() << "evaluated";
  } catch (const EScriptLimitError& error) {
    EXPECT_NE(std::string(error.what()).find(std::to_string(TScriptBudget::kMaxValueBytes)), std::string::npos);
  }
  // Each bracket has a budget of its own.
  ASSERT_TRUE(exec.Evaluate(ArrayOfReads(60)));
}

// Reaching exactly 1048576 bytes is accepted. One byte more on either side, two near-limit texts
// joined, or merely reading a global already one byte over each raise an ETagpressError with the
// same message.
TEST(ExecutorBounds, EveryTextMadeKeepsTheTextLimit) {
  const std::string limit_message = "A text result is limited to 1048576 bytes";
  const std::string near_limit = "StrRepeat('ab',524286)";  // 1048574 bytes
  TkxScriptVariants globals;
  globals.Add("big").SetValue(TkxValue::FromString(std::string(kMaxTextResult + 1, 'a')));
  TkxScriptExec exec;
  exec.GlobalVars = &globals;
  ASSERT_TRUE(exec.Evaluate("Len(" + near_limit + "+'xy')"));
  EXPECT_EQ(exec.ResultVar().AsString(), "1048576");
  const std::string refused[] = {
      near_limit + "+'xyz'",
      "'xyz'+" + near_limit,
      "Len(" + near_limit + "+" + near_limit + ")",
      "Len(big)",
  };
  for (size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(i);
    try {
      exec.Evaluate(refused[i]);
      ADD_FAILURE() << "evaluated";
    } catch (const ETagpressError& error) {
      EXPECT_EQ(error.what(), limit_message);
    }
  }
}

}  // namespace
}  // namespace tagpress

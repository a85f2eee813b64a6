// Growth of the script engine's three stages with the size of the input:
// the lexer, the parser and the executor each take inputs of 10, 100 and
// 1000 times a base size (100 items), and must grow linearly. The
// Complexity fit printed after each family says how they grow.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text_codec.h"
#include "script/script_exec.h"
#include "script/syntax_tree.h"
#include "script/word_parse.h"

namespace tagpress {
namespace {

constexpr int kBaseItems = 100;

// An expression as a label bracket holds it, wrapped the way Evaluate wraps it.
std::string Wrapped(const std::string& expr) {
  return "private function __exp_comput as variant\r\n  Result=" + expr + "\r\nend function";
}

// One argument list with `items` times a string with an escape, a real and
// the barcode digits.
std::string MixedExpression(int items) {
  std::string expr = "VarArrayCount(VarArrayOf(";
  for (int i = 0; i < items; ++i) {
    if (i) expr += ",";
    expr += "'it\\'s', 12.5, " + GBK("条码数字");
  }
  return expr + "))";
}

// A string literal of `items` escaped quotes.
std::string EscapedString(int items) {
  std::string expr = "Len('";
  for (int i = 0; i < items; ++i) expr += "\\'";
  return expr + "')";
}

// Abs with `items` arguments.
std::string LongArgumentList(int items) {
  std::string expr = "Abs(1";
  for (int i = 1; i < items; ++i) expr += ",1";
  return expr + ")";
}

int Items(const benchmark::State& state) { return kBaseItems * static_cast<int>(state.range(0)); }

void Lex(benchmark::State& state, const std::string& text) {
  TkxScriptWordParse lexer;
  for (auto _ : state) benchmark::DoNotOptimize(lexer.Parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LexMixed(benchmark::State& state) {
  Lex(state, Wrapped(MixedExpression(Items(state))));
  state.SetComplexityN(Items(state));
}

void BM_LexEscapes(benchmark::State& state) {
  Lex(state, Wrapped(EscapedString(Items(state))));
  state.SetComplexityN(Items(state));
}

void BM_ParseMixed(benchmark::State& state) {
  TkxScriptWordParse lexer;
  lexer.Parse(Wrapped(MixedExpression(Items(state))));
  TkxSyntaxTree tree;
  for (auto _ : state) {
    int index = 0;
    benchmark::DoNotOptimize(tree.ParseFunction(lexer, index));
  }
  state.SetComplexityN(Items(state));
}

// Runs a parsed expression with the barcode digits set.
void Run(benchmark::State& state, const std::string& expr) {
  TkxScriptWordParse lexer;
  lexer.Parse(Wrapped(expr));
  TkxSyntaxTree tree;
  int index = 0;
  tree.ParseFunction(lexer, index);
  TkxScriptVariants globals;
  globals.Add(GBK("条码数字")).SetValue(TkxValue::FromString("6901234567892"));
  TkxScriptExec exec;
  exec.GlobalVars = &globals;
  for (auto _ : state) {
    exec.Execute(tree, nullptr, nullptr);
    benchmark::DoNotOptimize(exec.ResultVar().Value());
  }
  state.SetComplexityN(Items(state));
}

void BM_ExecuteMixed(benchmark::State& state) { Run(state, MixedExpression(Items(state))); }
void BM_ExecuteLongArgumentList(benchmark::State& state) { Run(state, LongArgumentList(Items(state))); }

// The three stages together, as a label bracket is evaluated.
void BM_EvaluateLongArgumentList(benchmark::State& state) {
  const std::string expr = LongArgumentList(Items(state));
  TkxScriptExec exec;
  for (auto _ : state) benchmark::DoNotOptimize(exec.Evaluate(expr));
  state.SetComplexityN(Items(state));
}

#define GROWTH(function) BENCHMARK(function)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)
GROWTH(BM_LexMixed);
GROWTH(BM_LexEscapes);
GROWTH(BM_ParseMixed);
GROWTH(BM_ExecuteMixed);
GROWTH(BM_ExecuteLongArgumentList);
GROWTH(BM_EvaluateLongArgumentList);

}  // namespace
}  // namespace tagpress

#pragma once
// Every transcript line of every room, in the order added, for the
// script's expect checks; also the count of lines dropped because their
// sender is ignored.
#include <cstddef>
#include <string>
#include <vector>

struct TranscriptLine {
  std::string room;
  std::string sender;
  std::string text;  // as shown: tags removed
};

class TranscriptHistory {
 public:
  void Add(TranscriptLine line) { lines_.push_back(std::move(line)); }
  size_t size() const { return lines_.size(); }
  const TranscriptLine& at(size_t index) const { return lines_.at(index); }

  void CountDropped() { ++dropped_; }
  size_t dropped() const { return dropped_; }

 private:
  std::vector<TranscriptLine> lines_;
  size_t dropped_ = 0;
};

/*
 * Turns each backend call into an AudioEvent through Record, which stores it in a bounded queue
 * and raises the count for its kind. The queue forgets old events while the counts don't: with
 * capacity 2, three plays leave two events and a Play count of 3. Source ids are not stored, so
 * events are told apart by object name.
 */
#include "engine/audio/detail/SilentAudioBackend.h"

namespace engine {

const char* AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play:
      return "Play";
    case AudioEventKind::Stop:
      return "Stop";
    case AudioEventKind::Pause:
      return "Pause";
    case AudioEventKind::UnPause:
      return "UnPause";
    case AudioEventKind::End:
      return "End";
    case AudioEventKind::OneShot:
      return "OneShot";
    case AudioEventKind::ClipAtPoint:
      return "ClipAtPoint";
    case AudioEventKind::Volume:
      return "Volume";
    case AudioEventKind::ListenerPause:
      return "ListenerPause";
    case AudioEventKind::ListenerResume:
      return "ListenerResume";
    case AudioEventKind::ListenerVolume:
      return "ListenerVolume";
  }
  // Reached only by a value that matches no enumerator.
  return "?";
}

void SilentAudioBackend::Record(AudioEventKind kind, std::string_view source, const AudioClipRef& clip,
                                float volume) {
  // The names are copied, since a string_view may not outlive the call. A null clip gives an empty
  // name, and loop and position keep their defaults for the caller to fill in.
  AudioEvent e{kind, std::string(source), clip ? clip->name : std::string(), volume};
  // Making room first keeps the size within capacity. This needs a capacity of at least 1, or the
  // pop would run on an empty queue.
  if (events_.size() >= capacity_) events_.pop_front();
  events_.push_back(std::move(e));
  // The array is sized from ListenerVolume, so that must stay the last enumerator.
  ++counts_[static_cast<size_t>(kind)];
}

// The capacity is left as it was.
void SilentAudioBackend::Clear() {
  events_.clear();
  counts_.fill(0);
}

void SilentAudioBackend::SetCapacity(size_t capacity) {
  // 0 is raised to 1 because OnPlay and OnClipAtPoint write to events_.back() right after Record.
  // Trimming doesn't touch the counts.
  capacity_ = capacity < 1 ? 1 : capacity;
  while (events_.size() > capacity_) events_.pop_front();
}

void SilentAudioBackend::OnPlay(uint64_t, std::string_view source, const AudioClipRef& clip, float volume,
                                bool loop) {
  Record(AudioEventKind::Play, source, clip, volume);
  // The event just recorded is at the back.
  events_.back().loop = loop;
}

void SilentAudioBackend::OnStop(uint64_t, std::string_view source) {
  Record(AudioEventKind::Stop, source, nullptr, 0.f);
}

void SilentAudioBackend::OnPause(uint64_t, std::string_view source) {
  Record(AudioEventKind::Pause, source, nullptr, 0.f);
}

void SilentAudioBackend::OnUnPause(uint64_t, std::string_view source) {
  Record(AudioEventKind::UnPause, source, nullptr, 0.f);
}

void SilentAudioBackend::OnEnd(uint64_t, std::string_view source) {
  Record(AudioEventKind::End, source, nullptr, 0.f);
}

// The raw scale is dropped; the volume stored already includes it.
void SilentAudioBackend::OnOneShot(uint64_t, std::string_view source, const AudioClipRef& clip, float volume,
                                   float) {
  Record(AudioEventKind::OneShot, source, clip, volume);
}

void SilentAudioBackend::OnClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume) {
  Record(AudioEventKind::ClipAtPoint, {}, clip, volume);
  events_.back().position = position;
}

void SilentAudioBackend::OnVolume(uint64_t, std::string_view source, float volume) {
  Record(AudioEventKind::Volume, source, nullptr, volume);
}

void SilentAudioBackend::OnListenerPause(bool paused) {
  // One callback maps to two kinds, so pauses and resumes are counted apart.
  Record(paused ? AudioEventKind::ListenerPause : AudioEventKind::ListenerResume, {}, nullptr, 0.f);
}

void SilentAudioBackend::OnListenerVolume(float volume) {
  Record(AudioEventKind::ListenerVolume, {}, nullptr, volume);
}

}  // namespace engine

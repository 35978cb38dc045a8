// Reading aloud on Windows: the system's own speech (SAPI, through COM)
// synthesises the samples into memory, with a voice of the game's language
// (see speech_engine.h). Where SAPI or such a voice is missing nothing is
// read and the game plays on.
#include <windows.h>
// (sapi.h after windows.h; initguid.h makes its class ids defined here.)
#include <initguid.h>
#include <sapi.h>

#include <mutex>
#include <vector>

#include "platform/sdl/speech_engine.h"

namespace plat::sdl::engine {

namespace {

constexpr int kRate = 22050;
// The format id of a stream described by a WAVEFORMATEX.
const GUID kWaveFormatEx = {0xc31adbae, 0x527f, 0x4ff5, {0xa2, 0x30, 0xf6, 0x2b, 0xb6, 0x1f, 0xf7, 0x0c}};

std::mutex engineLock;  // one reading at a time

template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  void** out() { return reinterpret_cast<void**>(&p); }
};

std::wstring wide(const std::string& s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// SAPI names a voice's language by its Windows language id, in hex.
const wchar_t* languageAttribute(const std::string& language) {
  if (language == "cs") return L"Language=405";
  if (language == "en") return L"Language=409";
  return nullptr;
}

}  // namespace

std::optional<Speech::Samples> read(const std::string& text, const std::string& language, int& rate,
                                    const std::atomic<unsigned>* generation, unsigned mine) {
  std::lock_guard l(engineLock);
  // Every thread that reads joins COM's shared apartment (again: harmless).
  HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (FAILED(init) && init != RPC_E_CHANGED_MODE) return std::nullopt;
  std::optional<Speech::Samples> out;
  {
    const wchar_t* attribute = languageAttribute(language);
    Com<ISpVoice> voice;
    Com<ISpObjectTokenCategory> voices;
    Com<IEnumSpObjectTokens> found;
    Com<ISpObjectToken> token;
    Com<ISpStream> stream;
    Com<IStream> memory;
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, kRate, kRate * 2, 2, 16, 0};
    if (attribute &&
        SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, voice.out())) &&
        SUCCEEDED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                   voices.out())) &&
        SUCCEEDED(voices->SetId(SPCAT_VOICES, FALSE)) &&
        SUCCEEDED(voices->EnumTokens(attribute, nullptr, &found.p)) &&
        found->Next(1, &token.p, nullptr) == S_OK && SUCCEEDED(voice->SetVoice(token.p)) &&
        SUCCEEDED(CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream, stream.out())) &&
        SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &memory.p)) &&
        SUCCEEDED(stream->SetBaseStream(memory.p, kWaveFormatEx, &format)) &&
        SUCCEEDED(voice->SetOutput(stream.p, TRUE))) {
      const std::wstring w = wide(text);
      if (SUCCEEDED(voice->Speak(w.c_str(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr))) {
        // Cut off as soon as a newer text comes.
        while (voice->WaitUntilDone(50) == S_FALSE)
          if (generation && *generation != mine) {
            voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
            break;
          }
        HGLOBAL block = nullptr;
        ULARGE_INTEGER end{};
        if (SUCCEEDED(memory->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &end)) &&
            SUCCEEDED(GetHGlobalFromStream(memory.p, &block))) {
          Speech::Samples samples(static_cast<size_t>(end.QuadPart / 2));
          if (const void* bytes = GlobalLock(block)) {
            memcpy(samples.data(), bytes, samples.size() * 2);
            GlobalUnlock(block);
            out = std::move(samples);
            rate = kRate;
          }
        }
      }
    }
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return out;
}

std::string unavailable(const std::string& language) {
  return "Windows has no speech or no " + language + " voice";
}

}  // namespace plat::sdl::engine

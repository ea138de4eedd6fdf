// The embedded music documents: every theme's program builds, each document
// has the structure the music thread and the game rely on (songs, tempos,
// lengths, parameters, jumps, layers with their directives and sounds,
// instruments, motifs), and every theme renders to clean stereo audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <expected>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/track/serialize/layer.hpp"
#include "melodrix/track/serialize/sound.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/flatten.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/audio/library.hpp"
#include "sample_digest.hpp"

namespace {

namespace library = zorv_core::audio::library;
using library::MusicTheme;
using melodrix::track::multisong::TrackDocument;

// Looks up a document by file name in the library table. If the name is missing, it records a
// failure and returns a static empty string, so callers still get a reference that stays valid.
const std::string& text_of(std::string_view name) {
  for (const auto& [file, text] : library::documents()) {
    if (file == name) return text;
  }
  static const std::string none;
  ADD_FAILURE() << "no document " << name;
  return none;
}

TrackDocument parsed(std::string_view name) {
  // A parse error is recorded, and a default document is returned so later lookups find nothing
  // and fail on their own checks.
  auto document = TrackDocument::parse_with(text_of(name), false);
  EXPECT_TRUE(document) << name << ": " << (document ? "" : document.error().message());
  return document ? std::move(*document) : TrackDocument{};
}

TEST(MusicDocuments, TheTableHoldsTheFiveDocumentsInOrder) {
  std::vector<std::string> names;
  for (const auto& [file, text] : library::documents()) {
    names.push_back(file);
    EXPECT_FALSE(text.empty()) << file;
  }
  // The vector comparison checks both which documents are embedded and their order.
  EXPECT_EQ(names, (std::vector<std::string>{"instruments.track", "title.track", "menu.track", "fight.track",
                                             "sfx.track"}));
}

TEST(MusicDocuments, EveryThemeBuildsItsProgramEnteredAtItsSong) {
  for (const MusicTheme theme : library::ALL_THEMES) {
    const auto program = library::program(theme);
    ASSERT_TRUE(program) << library::name(theme) << ": " << program.error().message();
    // Every theme's program must enter at the song that library::song names, and that song must
    // resolve.
    EXPECT_EQ(program->entry, library::song(theme));
    ASSERT_NE(program->entry_song(), nullptr) << library::name(theme);
    // Only the theme's document and the instruments are merged, so the
    // three documents' "hero" motifs never meet.
    const auto& motifs = program->document.sections.motifs.entries;
    // Exactly one motif named "hero" means only the theme's document is merged with the
    // instruments.
    EXPECT_EQ(std::count_if(motifs.begin(), motifs.end(), [](const auto& m) { return m.name == "hero"; }), 1);
  }
  // Forge has no song of its own; it enters the boss song.
  EXPECT_EQ(library::program(MusicTheme::Forge)->entry, "boss");
  EXPECT_EQ(library::program(MusicTheme::Forest)->entry, "forest");
  EXPECT_EQ(library::program(MusicTheme::Tower)->entry, "tower");
}

TEST(MusicDocuments, MetaAndImports) {
  const std::map<std::string, std::string> titles = {{"instruments.track", "ZORV Instruments"},
                                                     {"title.track", "ZORV Title"},
                                                     {"menu.track", "ZORV Menu and Results"},
                                                     {"fight.track", "ZORV Fight Themes"}};
  for (const auto& [name, title] : titles) {
    const TrackDocument document = parsed(name);
    EXPECT_EQ(document.meta.title, title) << name;
    EXPECT_EQ(document.meta.author, "zorv") << name;
    ASSERT_TRUE(document.meta.description) << name;
    // Each song document imports only instruments.track, without an alias. The instruments
    // document imports nothing and declares no songs.
    const auto imports = document.imports();
    if (name == "instruments.track") {
      EXPECT_TRUE(imports.empty());
      EXPECT_TRUE(document.sections.songs.entries.empty());
      EXPECT_NE(document.meta.description->find("semitones from A4"), std::string::npos);
      EXPECT_NE(document.meta.description->find("twelve-tone equal temperament"), std::string::npos);
    } else {
      ASSERT_EQ(imports.size(), 1u) << name;
      EXPECT_EQ(imports[0].path, "instruments.track");
      EXPECT_FALSE(imports[0].alias);
    }
  }
}

// One expected row per song. length is in beats (seconds = length × 60 / bpm), and layers lists
// the layer names in declared order.
struct SongRow {
  std::string_view document;
  std::string_view name;
  float bpm;
  float length;
  bool fight;  // declares intensity 0 and calm 1
  std::string_view jump;
  std::vector<std::string> layers;
};

// Builds the seven fight layer names in a fixed order, with the fourth chosen by middle. For
// example, ("tower", "arp") gives tower_drums, tower_drive, tower_bass, tower_arp, tower_pad,
// tower_lead and tower_brass.
std::vector<std::string> fight_layers(const std::string& song, const std::string& middle = "stabs") {
  std::vector<std::string> layers;
  for (const char* part : {"drums", "drive", "bass", "", "pad", "lead", "brass"}) {
    layers.push_back(song + "_" + (*part == '\0' ? middle : std::string(part)));
  }
  return layers;
}

TEST(MusicDocuments, SongsLoopWithTheirTemposLengthsParametersAndLayers) {
  const std::vector<std::string> title_band = {"title_drums", "title_fills", "title_bass", "title_stabs",
                                               "title_pad", "title_arp"};
  std::vector<std::string> title_layers = title_band;
  // Title is the shared band with the crash inserted third and lead and brass appended. Credits
  // appends its own lead but reuses title_brass.
  title_layers.insert(title_layers.begin() + 2, "title_crash");
  title_layers.insert(title_layers.end(), {"title_lead", "title_brass"});
  std::vector<std::string> credits_layers = title_band;
  credits_layers.insert(credits_layers.end(), {"credits_lead", "title_brass"});
  // Each song has one unconditional jump. Most jump back to themselves, while win and lose jump
  // once to their idle songs, which then loop.
  const SongRow rows[] = {
      {"title.track", "boot", 100, 32, false, "boot", {"boot_pad", "boot_bell", "boot_bass"}},
      {"title.track", "title", 150, 96, false, "title", title_layers},
      {"title.track", "ending", 92, 16, false, "ending",
       {"ending_pad", "ending_bass", "ending_bell", "ending_lead", "ending_kick"}},
      {"title.track", "credits", 128, 96, false, "credits", credits_layers},
      {"menu.track", "menu", 132, 64, false, "menu",
       {"menu_drums", "menu_bass", "menu_stabs", "menu_pad", "menu_arp", "menu_lead"}},
      {"menu.track", "win", 140, 12, false, "win_idle", {"win_fanfare", "win_brass", "win_drums", "win_bass"}},
      {"menu.track", "win_idle", 120, 16, false, "win_idle", {"win_idle_pad", "win_idle_bell", "win_idle_bass"}},
      {"menu.track", "lose", 96, 8, false, "lose_idle", {"lose_lead", "lose_pad", "lose_bass"}},
      {"menu.track", "lose_idle", 96, 16, false, "lose_idle", {"lose_idle_pad", "lose_idle_bass"}},
      {"fight.track", "forest", 160, 64, true, "forest", fight_layers("forest")},
      {"fight.track", "tower", 168, 64, true, "tower", fight_layers("tower", "arp")},
      {"fight.track", "dunes", 150, 64, true, "dunes", fight_layers("dunes")},
      {"fight.track", "boss", 176, 64, true, "boss", fight_layers("boss")},
  };
  // Records the rows' song order for each document, so the last loop can check the declared songs
  // exactly and in order.
  std::map<std::string, std::vector<std::string>> songs_of;
  for (const SongRow& row : rows) {
    songs_of[std::string(row.document)].push_back(std::string(row.name));
    const TrackDocument document = parsed(row.document);
    const auto* song = document.sections.songs.get(row.name);
    ASSERT_NE(song, nullptr) << row.name;
    EXPECT_EQ(song->bpm, row.bpm) << row.name;
    EXPECT_EQ(song->ratio, 1.0f) << row.name;
    EXPECT_EQ(song->length, row.length) << row.name;
    EXPECT_EQ(song->layers, row.layers) << row.name;
    const std::map<std::string, float> params =
        row.fight ? std::map<std::string, float>{{"intensity", 0.0f}, {"calm", 1.0f}} : std::map<std::string, float>{};
    EXPECT_EQ(song->params, params) << row.name;
    ASSERT_EQ(song->jumps.size(), 1u) << row.name;
    const auto& jump = song->jumps[0];
    EXPECT_EQ(jump.target, row.jump) << row.name;
    EXPECT_EQ(jump.skip, 0.0f);
    EXPECT_FALSE(jump.condition);
    EXPECT_FALSE(jump.transition);
    EXPECT_TRUE(std::holds_alternative<melodrix::track::multisong::JumpTempo::Keep>(jump.tempo.kind));
    EXPECT_TRUE(song->jump_ats.empty());
    EXPECT_TRUE(song->markers.empty());
    EXPECT_FALSE(song->seed);
    EXPECT_FALSE(song->tempo_param);
    EXPECT_EQ(song->beats_per_bar, 4u);
    // No note reaches past the song's end, so the loop closes cleanly.
    const auto program = melodrix::track::graph::SongProgram::from_sources(row.document, library::documents());
    ASSERT_TRUE(program);
    // The song is resolved from the program, so layers that place instrument motifs can be
    // expanded. The expanding vector tracks the motif chain currently being expanded.
    const melodrix::track::player::DocumentBank bank(program->document);
    const auto resolved = melodrix::track::player::resolve_song_layers(bank, row.name);
    ASSERT_TRUE(resolved) << row.name;
    for (const auto* layer : resolved->layers) {
      std::vector<std::string> expanding;
      // The content end is in beats, like the song length. A note past the length would ring
      // across the jump back.
      EXPECT_LE(melodrix::track::player::layer_content_end_recursive(bank, *layer, expanding), row.length)
          << row.name << " " << layer->name;
    }
  }
  for (const auto& [document, names] : songs_of) {
    std::vector<std::string> declared;
    for (const auto& entry : parsed(document).sections.songs.entries) declared.push_back(entry.name);
    // The document must declare exactly these songs in this order, with no extra songs.
    EXPECT_EQ(declared, names) << document;
  }
}

struct LayerRow {
  std::string document;
  std::string name;
  // Text from layer_directives, which writes every directive on one line separated by spaces. An
  // empty string means the layer has no directives.
  std::string directives;  // as the layer writer puts them, on one line
  std::set<std::string> sounds;
};

// The sounds a layer's notes and motif placements play.
std::set<std::string> sounds_of(const melodrix::song::note::Layer& layer) {
  // Collected into a set, so order and repeats in the layer do not matter.
  std::set<std::string> sounds;
  for (const auto& note : layer.notes) sounds.insert(note.sound);
  for (const auto& placed : layer.motifs) sounds.insert(placed.sound);
  return sounds;
}

TEST(MusicDocuments, LayersHaveTheirDirectivesAndSounds) {
  const std::string INTENSITY = "@volume param intensity";
  const std::string CALM = "@volume param calm";
  std::vector<LayerRow> rows = {
      {"title.track", "boot_pad", "@volume 0.8", {"pad"}},
      {"title.track", "boot_bell", "@volume 0.7 @effect echo 0.36 0.35 0.3", {"bell"}},
      {"title.track", "boot_bass", "@volume 0.5", {"bass"}},
      {"title.track", "title_drums", "@volume 0.8 @loop 4", {"kick", "snare", "hat"}},
      {"title.track", "title_fills", "@volume 0.8 @loop 32", {"snare"}},
      {"title.track", "title_crash", "@volume 0.7", {"cymbal"}},
      {"title.track", "title_bass", "@volume 0.85", {"bass"}},
      {"title.track", "title_stabs", "@volume 0.9 @pan -0.25", {"stab"}},
      {"title.track", "title_pad", "@volume 0.9", {"pad"}},
      {"title.track", "title_arp", "@volume 0.8 @pan 0.3", {"arp"}},
      {"title.track", "title_lead", "", {"lead", "lead_soft"}},
      {"title.track", "title_brass", "@volume 0.8", {"brass"}},
      {"title.track", "credits_lead", "", {"lead_soft", "bell", "lead"}},
      {"title.track", "ending_pad", "", {"pad"}},
      {"title.track", "ending_bass", "@volume 0.7", {"bass"}},
      {"title.track", "ending_bell", "@volume 0.6 @pan 0.3", {"bell"}},
      {"title.track", "ending_lead", "@effect echo 0.33 0.3 0.25", {"lead_soft"}},
      {"title.track", "ending_kick", "@volume 0.5 @loop 4", {"kick"}},
      {"menu.track", "menu_drums", "@volume 0.6 @loop 4", {"kick", "snare", "hat"}},
      {"menu.track", "menu_bass", "@volume 0.8", {"bass"}},
      {"menu.track", "menu_stabs", "@volume 0.6 @pan -0.25", {"stab"}},
      {"menu.track", "menu_pad", "@volume 0.8", {"pad"}},
      {"menu.track", "menu_arp", "@volume 0.55 @pan 0.3", {"arp"}},
      {"menu.track", "menu_lead", "", {"lead_soft", "bell"}},
      {"menu.track", "win_fanfare", "", {"lead"}},
      {"menu.track", "win_brass", "@volume 0.8", {"brass"}},
      {"menu.track", "win_drums", "", {"snare", "kick", "cymbal"}},
      {"menu.track", "win_bass", "", {"bass"}},
      {"menu.track", "win_idle_pad", "@volume 0.7", {"pad"}},
      {"menu.track", "win_idle_bell", "@volume 0.6 @effect echo 0.37 0.3 0.25", {"bell"}},
      {"menu.track", "win_idle_bass", "@volume 0.6", {"bass"}},
      {"menu.track", "lose_lead", "", {"lead_soft"}},
      {"menu.track", "lose_pad", "", {"pad"}},
      {"menu.track", "lose_bass", "@volume 0.7", {"bass"}},
      {"menu.track", "lose_idle_pad", "@volume 0.6", {"pad"}},
      {"menu.track", "lose_idle_bass", "@volume 0.5", {"bass"}},
      {"fight.track", "forest_drums", "@volume 0.8 @loop 4", {"kick", "snare", "hat"}},
      {"fight.track", "tower_drums", "@volume 0.8 @loop 4", {"kick", "snare", "open_hat"}},
      {"fight.track", "dunes_drums", "@volume 0.65 @loop 8", {"kick", "snare", "hat", "tom"}},
      {"fight.track", "boss_drums", "@volume 0.85 @loop 4", {"kick", "snare", "hat"}},
      {"fight.track", "forest_bass", "@volume 0.85", {"bass"}},
      {"fight.track", "tower_bass", "@volume 0.8", {"drive_bass"}},
      {"fight.track", "dunes_bass", "@volume 0.7", {"bass"}},
      {"fight.track", "boss_bass", "@volume 0.8", {"drive_bass"}},
      {"fight.track", "forest_stabs", "@volume 0.85 @pan -0.25", {"stab"}},
      {"fight.track", "tower_arp", "@volume 0.75 @pan 0.3", {"arp"}},
      {"fight.track", "dunes_stabs", "@volume 0.8 @pan -0.25", {"stab"}},
      {"fight.track", "boss_stabs", "@volume 0.85 @pan -0.25", {"stab"}},
      {"fight.track", "dunes_lead", "@effect echo 0.3 0.3 0.2", {"lead"}},
  };
  // The parts every fight song shares: drive and brass follow the
  // intensity, the pad the calm.
  for (const std::string song : {"forest", "tower", "dunes", "boss"}) {
    // Only the boss drive kit adds a cymbal.
    const std::set<std::string> kit = song == "boss" ? std::set<std::string>{"hat", "kick", "snare", "cymbal"}
                                                     : std::set<std::string>{"kick", "hat", "snare"};
    // Every fight song's drive and brass get their volume from the intensity parameter, and its
    // pad from calm, the two parameters that SongRow checks for fight songs.
    rows.push_back({"fight.track", song + "_drive", INTENSITY + " @loop 8", kit});
    rows.push_back({"fight.track", song + "_pad", CALM, {"pad"}});
    rows.push_back({"fight.track", song + "_brass", INTENSITY, {"brass"}});
    // Dunes is skipped here because its lead carries an echo and is already listed above with that
    // directive.
    if (song != "dunes") rows.push_back({"fight.track", song + "_lead", "", {"lead"}});
  }
  for (const LayerRow& row : rows) {
    const TrackDocument document = parsed(row.document);
    const auto* layer = document.sections.layers.get(row.name);
    ASSERT_NE(layer, nullptr) << row.name;
    EXPECT_EQ(melodrix::track::serialize::layer_directives(*layer), row.directives) << row.name;
    EXPECT_EQ(sounds_of(*layer), row.sounds) << row.name;
    // No layer splits into subtracks.
    EXPECT_TRUE(layer->subtracks.empty()) << row.name;
  }
}

TEST(MusicDocuments, TheInstrumentsHoldTheBandAndTheSharedMotifs) {
  const TrackDocument document = parsed("instruments.track");
  const std::vector<std::pair<std::string, std::string>> sounds = {
      {"lead", "soft_square 0.7\nhard_square 0.35 duty 0.25\n@attack 0.008\n@release 0.07\n@vibrato 5.5 0.12\n@volume 0.3\n"},
      {"lead_soft", "triangle 1\nsine@2 0.15\n@attack 0.02\n@release 0.12\n@vibrato 5 0.1\n@volume 0.36\n"},
      {"brass", "saw 1\nsaw@2 0.25\nsoft_square 0.3\n@attack 0.025\n@release 0.08\n@filter 1800 2400 0.2\n@volume 0.24\n"},
      {"bass", "triangle 1\ntriangle@0.5 0.45\n@attack 0.004\n@release 0.03\n@volume 0.55\n"},
      {"drive_bass", "saw 0.8\nhard_square@0.5 0.35 duty 0.5\n@attack 0.004\n@release 0.03\n@filter 700 1600 0.12\n@volume 0.3\n"},
      {"stab", "soft_square 0.6\nsaw 0.25\n@attack 0.003\n@decay 0.16 ease-out\n@volume 0.2\n"},
      {"pad", "saw 0.5\nsaw@1.006 0.45\ntriangle@0.5 0.3\n@attack 0.35\n@release 0.5\n@filter 1100\n@volume 0.13\n"},
      {"bell", "sine 1\nsine@3 0.25\nsine@5.4 0.08\n@attack 0.003\n@decay 0.9 ease-out\n@volume 0.24\n"},
      {"arp", "hard_square 0.6 duty 0.125\nsine 0.3\n@attack 0.003\n@decay 0.12 ease-out\n@volume 0.17\n"},
      {"kick", "sine 1\n@decay 0.25 ease-out\n@slide 5 0.04\n@volume 0.85\n"},
      {"snare", "soft_square 0.5\n@decay 0.17 ease-out\n@noise 0.9\n@volume 0.45\n"},
      {"hat", "soft_square 0.1\n@decay 0.045 ease-out\n@noise 1\n@volume 0.22\n"},
      {"open_hat", "soft_square 0.1\n@decay 0.28 ease-out\n@noise 1\n@volume 0.18\n"},
      {"tom", "sine 1\n@decay 0.3 ease-out\n@slide 12 0.12\n@volume 0.6\n"},
      {"cymbal", "soft_square 0.08\n@decay 1.4 ease-out\n@noise 1\n@volume 0.16\n"},
  };
  // The count is asserted first so the indexed loop stays in range. Because the serializer's text
  // is compared whole, any change to an instrument shows here.
  ASSERT_EQ(document.sections.sounds.entries.size(), sounds.size());
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(document.sections.sounds.entries[i].name, sounds[i].first);
    EXPECT_EQ(melodrix::track::serialize::format_sound(document.sections.sounds.entries[i].value), sounds[i].second)
        << sounds[i].first;
  }
  std::vector<std::string> motifs;
  for (const auto& entry : document.sections.motifs.entries) motifs.push_back(entry.name);
  // The shared motifs must keep this order as well as these names.
  EXPECT_EQ(motifs, (std::vector<std::string>{"maj_hold", "min_hold", "maj_off", "min_off", "maj_arp", "min_arp",
                                              "bounce", "walk", "gallop", "pump", "kick_four", "kick_half",
                                              "snare_back", "hat_off", "hat_sixteen", "fill"}));
  // Each song document has its own "hero" motif. This is why a program may merge only one of them
  // with the instruments.
  const std::map<std::string, std::vector<std::string>> own_motifs = {
      {"title.track", {"hero", "hero_b", "hero_end"}},
      {"menu.track", {"hero", "fanfare"}},
      {"fight.track", {"hero", "tom_run"}}};
  for (const auto& [name, want] : own_motifs) {
    std::vector<std::string> got;
    for (const auto& entry : parsed(name).sections.motifs.entries) got.push_back(entry.name);
    EXPECT_EQ(got, want) << name;
    // No song document defines sounds, so every instrument comes from instruments.track.
    EXPECT_TRUE(parsed(name).sections.sounds.entries.empty()) << name;
  }
}

// Every theme's export, rendered once for the tests that read it.
const std::expected<std::vector<float>, std::string>& theme_samples(MusicTheme theme) {
  // A static cache holds each render for the rest of the test run, so the two render tests share
  // one slow render per theme. A failed render is cached too and reported by both tests.
  static std::map<MusicTheme, std::expected<std::vector<float>, std::string>> cache;
  auto found = cache.find(theme);
  if (found == cache.end()) found = cache.emplace(theme, zorv_core::audio::render_theme(theme)).first;
  return found->second;
}

TEST(MusicDocuments, EveryThemeRendersToCleanStereoOfItsSongsLength) {
  for (const MusicTheme theme : library::ALL_THEMES) {
    // Forge is skipped because it enters the boss song, which is already rendered as Boss.
    if (theme == MusicTheme::Forge) continue;  // the boss song again
    const auto& samples = theme_samples(theme);
    ASSERT_TRUE(samples) << library::name(theme) << ": " << samples.error();
    ASSERT_EQ(samples->size() % 2, 0u);
    const auto program = library::program(theme);
    const auto* song = program->entry_song();
    // Song length in seconds. Title, for example, is 96 beats at 150 bpm: 96 × 60 / 150 = 38.4 s.
    const double seconds = static_cast<double>(*song->value.length) * 60.0 / static_cast<double>(song->value.bpm);
    // Stereo samples are interleaved, so half the count is the frame count at 44100 Hz.
    const double rendered = static_cast<double>(samples->size() / 2) / 44100.0;
    // The song's notes end with it; what rings on is a release or an echo.
    EXPECT_GE(rendered, seconds - 0.5) << library::name(theme);
    // The render may fall up to 0.5 s short of the song or run up to 2 s past it.
    EXPECT_LE(rendered, seconds + 2.0) << library::name(theme);
    double squares = 0.0;
    float peak = 0.0f;
    for (const float s : *samples) {
      ASSERT_FALSE(std::isnan(s)) << library::name(theme);
      peak = std::max(peak, std::fabs(s));
      squares += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(squares / static_cast<double>(samples->size()));
    EXPECT_LT(peak, 1.0f) << library::name(theme);
    // An RMS above 0.03 rules out a render that is nearly silent.
    EXPECT_GT(rms, 0.03) << library::name(theme);  // about -30 dBFS
  }
}

// The exact samples of every theme. A change meant to leave the music as it
// is (a faster renderer) keeps every digest; a change to the music itself
// takes the new digests from the failure message.
TEST(MusicDocuments, EveryThemeRendersTheSameSamplesBitForBit) {
  // Digests come from sample_test::sample_digest over the rendered floats. Forge has no entry
  // because it is skipped below.
  const std::map<std::string_view, std::uint64_t> expected = {
      {"boot", 0xc771677026f4dbb8u},
      {"title", 0xf771812a277a3399u},
      {"menu", 0xf7bca06ef9faac5du},
      {"forest", 0x8486aca8be4715f0u},
      {"tower", 0x46d99957f2aaa796u},
      {"dunes", 0x496d671dde4cbf0u},
      {"boss", 0xc3512703a7988ed5u},
      {"win", 0x7a221991aab3da92u},
      {"lose", 0x7b89b502301cfb4u},
      {"ending", 0xa3d06af4b925ea01u},
      {"credits", 0x499a62984c1b7eefu},
  };
  std::map<std::string_view, std::uint64_t> digests;
  std::ostringstream got;
  for (const MusicTheme theme : library::ALL_THEMES) {
    if (theme == MusicTheme::Forge) continue;  // the boss song again
    const auto& samples = theme_samples(theme);
    ASSERT_TRUE(samples) << library::name(theme) << ": " << samples.error();
    const std::uint64_t digest = sample_test::sample_digest(*samples);
    digests[library::name(theme)] = digest;
    // Prints each digest in initializer form, so the failure message can be pasted into expected
    // as it stands.
    got << "{\"" << library::name(theme) << "\", 0x" << std::hex << digest << std::dec << "u},\n";
  }
  EXPECT_EQ(digests, expected) << got.str();
}

}  // namespace

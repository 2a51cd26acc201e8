/*
 * Writes a short one-shot piece of four parts whose lines all share one five-beat span. Parts are
 * added before their notes, since each note call needs the part's index.
 */
#include "content/sound/music/DefeatJingle.h"

#include "content/sound/music/Arranger.h"
#include "content/sound/music/DrumKit.h"
#include "content/sound/music/Instruments.h"

namespace Vellmora::content::music {

MusicPiece DefeatJingle::Compose(float sampleRate) {
  MusicPiece piece{Sequencer(116.0, sampleRate)};
  Sequencer& seq = piece.sequencer;
  const int lead = seq.AddPart({"lead", Instruments::SoftLead(), 0.4f, 0.0f, 0.3f, 0.0f, 0.95f});
  const int keys = seq.AddPart({"keys", Instruments::ElectricPiano(), 0.2f, -0.25f, 0.3f, 0.0f, 1.0f});
  const int bass = seq.AddPart({"bass", Instruments::RoundBass(), 0.35f, 0.0f, 0.05f, 0.0f, 0.95f});
  const int tom = seq.AddPart({"tom", DrumKit::Tom(), 0.3f, 0.1f, 0.2f});

  // Each step falls, the last note sags a semitone lower as it fades.
  seq.AddMelody(lead, 0.0, "E5:3 D5:3 C5:3 B4:3 A4:5 Ab4:3", 0.8f);
  // The four chords join without gaps and end at beat 5. Their changes at beats 1.5, 2.25 and 3
  // match the bass durations of 6, 3 and 3 sixteenths below, so keep the two in step.
  Arranger::Chord(seq, keys, 0.0, 1.5, "A3+C4+E4", 0.6f);
  Arranger::Chord(seq, keys, 1.5, 0.75, "A3+C4+F4", 0.55f);
  Arranger::Chord(seq, keys, 2.25, 0.75, "G#3+B3+E4", 0.55f);
  Arranger::Chord(seq, keys, 3.0, 2.0, "A3+C4+E4", 0.5f);
  seq.AddMelody(bass, 0.0, "A2:6 F2:3 E2:3 A1:8", 0.8f);
  seq.AddMelody(tom, 3.0, "D3:1", 0.5f);

  // Matches the lead and bass strings, which each total 20 sixteenths.
  piece.lengthBeats = 5.0;
  piece.loop = false;
  piece.tailSeconds = 0.6;
  piece.reverb = {1.8f, 1.1f, 4000.0f, 0.02f};
  piece.reverbReturn = 0.9f;
  piece.delayReturn = 0.0f;
  return piece;
}

}  // namespace Vellmora::content::music

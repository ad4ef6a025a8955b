"""The benchmarks' text: deterministic Russian prose of a given size, with capitals, digits,
a little Latin and punctuation, as a user's text has them."""

import random

WORDS = (
    "мама мыла раму наша таня громко плачет уронила в речку мячик тише танечка не плачь "
    "утонет ёлка ёжик съел подъезд объявление вьюга семья счастье щука чаща шёпот жёлудь "
    "хлеб цирк эхо это юла яблоко ягода солнце зима весна лето осень дождь снег ветер "
    "город деревня школа учитель ученик книга тетрадь карандаш ручка окно дверь дом улица "
    "быстро медленно хорошо плохо далеко близко вчера сегодня завтра всегда никогда"
).split()
PUNCTUATION = [",", ",", ".", "!", "?", " —", ":", ";"]


def corpus_line(rng):
    words = []
    for i in range(rng.randint(6, 16)):
        word = rng.choice(WORDS)
        roll = rng.random()
        if i == 0 or roll < 0.05:
            word = word[0].upper() + word[1:]
        elif roll < 0.07:
            word = word.upper()
        elif roll < 0.09:
            word = str(rng.randint(1, 2025))
        elif roll < 0.10:
            word = rng.choice(["Hello", "OK", "e-mail", "№5", "«цитата»", "…"])
        words.append(word)
        if rng.random() < 0.12:
            words[-1] += rng.choice(PUNCTUATION)
    return " ".join(words) + rng.choice([".", "!", "?", "..."]) + "\n"


def write_corpus(path, size_mb):
    rng = random.Random(20240611)
    target = size_mb * 1_000_000
    written = 0
    with open(path, "w", encoding="utf-8") as out:
        chunk = []
        while written < target:
            line = corpus_line(rng)
            chunk.append(line)
            written += len(line.encode("utf-8"))
            if len(chunk) == 4096:
                out.write("".join(chunk))
                chunk = []
        out.write("".join(chunk))
    return written

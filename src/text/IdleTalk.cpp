/*
 * Holds the idle-talk lines as constant arrays and picks one array by language. Korean goes on to
 * koreanFor, which also looks at the soldier's type; the other languages give the same list
 * whatever the type. listOf turns the chosen array into a pointer and a count, so no text is
 * copied. The caller draws an index below that count and has to check for a count of 0 first, as
 * ResourceMap::getMent does.
 */
#include "text/IdleTalk.h"

namespace {

// Type 0 draws from these 34 lines. The count comes from the array itself, so lines can be added
// or removed here with no other edit, and their order does not matter to a random draw.
constexpr const char* kKoreanRecruit[] = {
    "앗! 집에 총을 두고 왔다!",
    "건빵이 이렇게 맛나다니…",
    "머리가 커서 하이바가 안맞아!",
    "엄마 보고 싶어요…",
    "이게 다 꿈이었으면 좋겠다.",
    "눈은 왜 이렇게 많이 오는 거야?",
    "손이 꽁꽁 얼었어!",
    "발가락 감각이 없어…",
    "삽이 나보다 무거워!",
    "여기가 어디지?",
    "전역까지 며칠 남았지?",
    "군화가 너무 커!",
    "오늘 점심은 뭐지?",
    "휴대폰 만지고 싶다…",
    "눈사람이나 만들고 싶다.",
    "선임이 무서워요…",
    "아직 이등병이라니…",
    "이 눈을 언제 다 치우지?",
    "잠 좀 자고 싶다.",
    "편지 온 거 없나?",
    "내 여자친구는 잘 있을까?",
    "허리가 끊어질 것 같아!",
    "신병인데 봐주세요!",
    "눈 치우러 군대 온 게 아닌데…",
    "코가 얼어서 떨어질 것 같아!",
    "뭐라고요? 다시 말씀해 주십시오!",
    "저 지금 쉬어도 됩니까?",
    "삽질도 훈련인가요?",
    "어제도 눈, 오늘도 눈…",
    "핫팩 하나만 주세요!",
    "집에 가고 싶다!",
    "훈련소가 더 편했어.",
    "자대 배치가 하필 여기라니…",
    "눈이 그치면 좋겠다.",
};

// 23 lines for type 1, so getMent draws an index from 0 to 22.
constexpr const char* kKoreanPrivate[] = {
    "잘 못 들었습니다!",
    "PX 가고 싶다!",
    "주특기 삽질~",
    "냉동만두 먹고 싶다.",
    "일병 달았다!",
    "이제 좀 요령이 생겼지.",
    "눈 치우는 건 자신 있어!",
    "오늘은 몇 삽이나 퍼야 하지?",
    "초코파이 하나만…",
    "후임이 들어왔으면 좋겠다.",
    "선임 눈치 보기 힘들다.",
    "사격 훈련이 더 좋은데…",
    "첫 휴가는 언제지?",
    "삽자루가 손에 붙었어!",
    "눈 오는 날은 싫어!",
    "충성! 열심히 하겠습니다!",
    "짬이 안 되니 서럽다.",
    "오늘 당직 누구지?",
    "눈이 또 쌓였네…",
    "라면 끓여 먹고 싶다.",
    "아직도 일병이라니…",
    "내 삽 누가 가져갔어?",
    "빨리 상병 달고 싶다.",
};

// 17 lines for type 2. Cut down to a single line, the list would make getMent repeat that line
// without a draw.
constexpr const char* kKoreanCorporal[] = {
    "또 휴가가고파~!",
    "오늘도 짬밥 먹고 힘내자!",
    "상병이면 이 정도는 해야지.",
    "후임들아, 따라와!",
    "삽질에도 리듬이 있다고.",
    "휴가 나가면 뭐하지?",
    "눈 치우고 PX 가자!",
    "이번 주말엔 면회 오려나?",
    "눈길도 내가 뚫는다!",
    "나 때는 더 많이 왔어.",
    "오늘 작업량은 이 정도면 됐지?",
    "허리 조심해라!",
    "몸이 먼저 움직인다니까.",
    "제설은 나한테 맡겨!",
    "따뜻한 내무반이 그립다.",
    "전역 날짜 세는 중이야.",
    "이 정도 눈은 눈도 아니지.",
};

constexpr const char* kKoreanSergeant[] = {
    "야~! 삽질은 각이야! 각이 안나오자너!",
    "내 밑에 집합!",
    "병장 정도 되면 눈만 봐도 안다.",
    "똑바로 안 하냐!",
    "전역이 코앞이다!",
    "후임들 고생이 많다.",
    "라인 맞춰서 퍼라!",
    "나 때는 말이야…",
    "한 삽에 한 걸음씩!",
    "눈 치우는 것도 작전이다.",
    "다들 동상 조심해라!",
    "말년에 삽질이라니…",
    "쉬엄쉬엄 해, 다친다.",
    "제설 작전 개시!",
    "오늘만 버티면 된다.",
    "누가 삽을 이렇게 놨어?",
    "전역하면 눈 구경도 안 한다.",
    "빠르게, 그러나 정확하게!",
    "눈은 위에서 아래로!",
    "이게 마지막 겨울이다.",
};

constexpr const char* kKoreanVeteran[] = {
    "떨어지는 낙엽도 조심하자!",
    "삽질은 요령이야.",
    "전역 날짜만 기다린다.",
    "이제 집에 갈 날만 남았다.",
    "말년 병장은 건드리지 마라.",
    "사고만 치지 말자.",
    "눈 치우는 건 후임들 몫이지.",
    "내가 왕년에 눈 좀 치웠지.",
    "몸 사리는 것도 기술이다.",
    "이번 겨울만 지나면 끝이다.",
    "이 부대도 정들었네.",
    "민간인이 되면 뭐하지?",
    "천천히, 안전하게!",
};

// Type 5 is the highest type with a list of its own; type 6 already gets the fixed line below.
constexpr const char* kKoreanStaffSergeant[] = {
    "움직이면 쏜다! 화랑~!!! 화랑~!!!",
    "체력은 국력이다~!!!",
    "부사관의 삽질은 다르다!",
    "이 부대는 내가 지킨다.",
    "군생활 십 년에 이런 눈은 처음이다.",
    "요즘 애들은 삽질을 몰라.",
    "정신 차려라, 이것들아!",
    "눈이 와도 작전은 계속된다!",
    "연병장이 안 보인다!",
    "오늘도 무사히!",
};

// An array even for one line, so that listOf can wrap it like the rest; its count of 1 makes
// getMent skip the draw.
constexpr const char* kKoreanOtherType[] = {"이런 젠장! 신병교육이 삽질이라니."};

// The other languages share ten themes in the same order: the helmet is too small, misheard
// orders, a banana sound joke, skilled shovel, sent on leave, shovelling is a skill, the loser,
// physical strength is national power, move fast you slowpoke, mission impossible.
constexpr const char* kEnglish[] = {
    "My head is just too big for this helmet",
    "I did not hear you!",
    "My specialty is shoveling",
    "Please let me go on my leave.",
    "Shoveling is a national power",
    "Move your butt, you slowpoke",
    "This mission is impossible!",
    "what kind of mad general come up with such idea?",
    "Should I just AWOL and run away?",
    "How does this help the national security?",
};

// A Chinese device reads its property-list texts in English, because getLan has no Chinese group;
// these lines are still in Chinese.
constexpr const char* kChinese[] = {
    "头盔太小。",
    "我没听清楚！",
    "香蕉？谁在喊香蕉？",
    "我的特长是铲雪。",
    "请让我去休假吧。",
    "铲雪也是一门技术。",
    "我真是个倒霉蛋。",
    "体力就是国力！",
    "快点，你这个慢吞吞的家伙！",
    "这是不可能完成的任务！",
};

constexpr const char* kFrench[] = {
    "Casque est trop petit.",
    "Je n'ai pas bien entendu!",
    "Banane? Qui a dit banane?",
    "Ma spécialité, c'est la pelle.",
    "Laissez-moi partir en permission.",
    "Pelleter, c'est tout un art.",
    "Quel loser je suis...",
    "La force physique, c'est la puissance nationale!",
    "Bouge-toi, espèce de tortue!",
    "Il est mission impossible!",
};

constexpr const char* kItalian[] = {
    "Casco è troppo piccolo.",
    "Non ho sentito bene!",
    "Banana? Chi ha detto banana?",
    "La mia specialità è la pala.",
    "Mandatemi in licenza, per favore.",
    "Spalare è un'arte.",
    "Sono proprio un perdente.",
    "La forza fisica è potenza nazionale!",
    "Muoviti, lumacone!",
    "E 'missione impossibile!",
};

constexpr const char* kGerman[] = {
    "Helm zu klein ist.",
    "Ich habe nichts verstanden!",
    "Banane? Wer hat Banane gesagt?",
    "Meine Spezialität ist die Schaufel.",
    "Bitte lasst mich in den Urlaub.",
    "Schaufeln ist eine Kunst.",
    "Ich bin ein echter Verlierer.",
    "Körperkraft ist Volkskraft!",
    "Beweg dich, du Schnecke!",
    "Es ist unmöglich Mission!",
};

constexpr const char* kSpanish[] = {
    "Casco es demasiado pequeño.",
    "¡No le he oído!",
    "¿Banana? ¿Quién dijo banana?",
    "Mi especialidad es la pala.",
    "Por favor, déjenme ir de permiso.",
    "Palear es todo un arte.",
    "Soy un perdedor.",
    "¡La fuerza física es poder nacional!",
    "¡Muévete, tortuga!",
    "Es misión imposible!",
};

constexpr const char* kRussian[] = {
    "Шлем слишком мал.",
    "Не расслышал!",
    "Банан? Кто сказал банан?",
    "Моя специальность — лопата.",
    "Отпустите меня в отпуск.",
    "Копать снег — это искусство.",
    "Я неудачник.",
    "Сила тела — сила страны!",
    "Шевелись, черепаха!",
    "Это невыполнимая миссия!",
};

// Here the idle talk and the property-list texts share a language, since getLan has a Japanese
// group.
constexpr const char* kJapanese[] = {
    "ヘルメットが小さすぎる。",
    "よく聞こえませんでした！",
    "バナナ？誰がバナナって言った？",
    "特技はスコップさばき。",
    "休暇に行かせてください。",
    "雪かきは技術だ。",
    "どうせ負け組さ…",
    "体力は国力だ！",
    "急げ、のろま！",
    "不可能な任務だ！",
};

// The letter ő is not in Latin-1, so saving this file in that encoding would damage these lines.
constexpr const char* kHungarian[] = {
    "Sisak túl kicsi.",
    "Nem hallottam jól!",
    "Banán? Ki mondta, hogy banán?",
    "A szakterületem a lapát.",
    "Kérem, engedjenek szabadságra.",
    "A hólapátolás művészet.",
    "Egy vesztes vagyok.",
    "A testi erő nemzeti erő!",
    "Mozgás, te csiga!",
    "Lehetetlen küldetés!",
};

// A further language needs both an array like this one and a case in idleTalkFor; without the case
// its soldiers have nothing to say.
constexpr const char* kPortuguese[] = {
    "Capacete é muito pequeno.",
    "Não ouvi direito!",
    "Banana? Quem disse banana?",
    "Minha especialidade é a pá.",
    "Por favor, me deixem sair de licença.",
    "Tirar neve é uma arte.",
    "Sou um perdedor.",
    "Força física é poder nacional!",
    "Mexa-se, sua lesma!",
    "É missão impossível!",
};

// Taking the array by reference keeps its length in the type, so N is deduced: kGerman gives N =
// 10. A plain pointer parameter would lose it. The arrays last for the whole run, so the returned
// pointer stays valid.
template <int N>
IdleTalkList listOf(const char* const (&lines)[N]) {
    return IdleTalkList{lines, N};
}

IdleTalkList koreanFor(int type) {
    switch (type) {
    case 0: return listOf(kKoreanRecruit);
    case 1: return listOf(kKoreanPrivate);
    case 2: return listOf(kKoreanCorporal);
    case 3: return listOf(kKoreanSergeant);
    case 4: return listOf(kKoreanVeteran);
    case 5: return listOf(kKoreanStaffSergeant);
    // Also catches negative types, so on a Korean device the list is not empty whatever the type.
    default: return listOf(kKoreanOtherType);
    }
}

}  // namespace

IdleTalkList idleTalkFor(engine::Language language, int type) {
    using engine::Language;
    switch (language) {
    case Language::Korean: return koreanFor(type);
    case Language::English: return listOf(kEnglish);
    case Language::Chinese: return listOf(kChinese);
    case Language::French: return listOf(kFrench);
    case Language::Italian: return listOf(kItalian);
    case Language::German: return listOf(kGerman);
    case Language::Spanish: return listOf(kSpanish);
    case Language::Russian: return listOf(kRussian);
    case Language::Japanese: return listOf(kJapanese);
    case Language::Hungarian: return listOf(kHungarian);
    case Language::Portuguese: return listOf(kPortuguese);
    // Listed by name although the result equals the final return: as the switch has no default, a
    // compiler can warn when a new language has no case.
    case Language::Dutch:
    case Language::Arabic: return {};
    }
    // Reached only by a value with no case above. The empty list is a null pointer with count 0,
    // so count must be checked before lines is read.
    return {};
}

"""Every localization key the game looks up, with its English and Chinese text.

Most keys are the English wording the code was written with; the English
file may still word a text differently (shorter button titles, friendlier
messages). Both language files are written from this one table, so they
always carry the same key set.
"""

# (key, English, Chinese)
STRINGS = [
    # Buttons and common answers
    ("OK", "OK", "确定"),
    ("Cancel", "Cancel", "取消"),
    ("Accept", "Accept", "同意"),
    ("Deny", "Decline", "拒绝"),
    ("Start", "Start", "开始"),
    ("Close", "Close", "关闭"),
    ("Leave", "Leave", "离开"),
    ("Challenge again", "Retry", "再次挑战"),
    ("back to home", "Home", "返回首页"),
    ("continue game", "Continue", "继续游戏"),
    ("Menu", "Menu", "菜单"),
    ("Share Chessbook", "Share", "分享棋谱"),
    ("Save Chessbook", "Save", "保存棋谱"),
    ("Click to continue", "Tap to continue", "点击继续"),

    # In-game menu items and menu headings
    ("regret", "Take Back", "悔棋"),
    ("tip", "Hint", "提示"),
    ("draw", "Offer Draw", "求和"),
    ("resign", "Resign", "认输"),
    ("again", "New Game", "重新开始"),
    ("level", "Level", "难度"),
    ("setting", "Settings", "设置"),

    # Questions and messages
    ("Are you sure to reset?", "Start a new game?", "确定要重新开始吗？"),
    ("Are you sure to resign?", "Do you really want to resign?", "确定要认输吗？"),
    ("Are you sure to exit ?", "Do you want to quit the game?", "确定要退出游戏吗？"),
    ("This mode is coming soon", "Coming soon in an update", "即将推出，敬请期待"),
    ("Opponent request to draw", "Your opponent offers a draw.", "对方请求和棋。"),
    ("Opponent request to regret", "Your opponent asks to take back a move.",
     "对方请求悔棋。"),
    ("Opponent refuse to draw", "Your opponent declined the draw.", "对方拒绝了和棋。"),
    ("Opponent refuse to regret", "Your opponent refused the take-back.",
     "对方拒绝了悔棋。"),
    ("Opponent throw in the towel", "Your opponent resigned.", "对方认输了。"),
    ("You are running out of opportunities, watch the advertisement to continue?",
     "None left. Watch a short video to get one more?",
     "次数已用完，观看一段视频可再获得一次，是否观看？"),
    ("Network instability, please check your network and try again.",
     "The network is unstable. Please check your connection and try again.",
     "网络不稳定，请检查网络后重试。"),
    ("Please input the name of chessbook", "Name this game record", "请输入棋谱名称"),
    ("chessbook", "My game", "我的棋谱"),
    ("Chessbook has been saved to the following location",
     "Game record saved. You will find it in Research.",
     "棋谱已保存，可在“研究”中查看。"),
    ("PGN is a plain text computer-processible format for recording chess games.",
     "PGN is a plain text format for recording games that other chess programs can read.",
     "PGN 是一种记录棋局的纯文本格式，其他象棋软件也能读取。"),
    ("PGN File", "PGN File", "PGN 棋谱文件"),
    ("Please select the pieces to handicap", "Choose the pieces to give as a handicap",
     "请选择要让的棋子"),

    # Notices over the board
    ("Will be checked", "Your general is in danger!", "不能送将！"),
    ("Illegal move", "Illegal move", "不能这样走"),
    ("checked", "Check!", "将军！"),
    ("mated", "Checkmate!", "绝杀！"),
    ("Perpetual check, game over!", "Perpetual check: game over", "长将判负，对局结束！"),

    # Header views
    ("time:", "Time ", "用时 "),
    ("step:", "Moves ", "步数 "),
    ("GateNumber", "Challenge %d", "第 %d 关"),

    # Challenge map and game
    ("Exit", "Exit", "返回"),
    ("Oops, no tip!", "Oops, no tip for this position!", "哎呀，这里没有提示！"),
    ("The chessbook could not be saved.", "The chessbook could not be saved.", "棋谱保存失败。"),
    ("The chessbook could not be shared.", "The chessbook could not be shared.", "棋谱分享失败。"),

    # Result popups
    ("FightWinString", "You won! Well played.", "恭喜你赢了这盘棋！"),
    ("FightContWinString", "Three wins in a row! The computer moves up to %s.",
     "三连胜！电脑升级为“%s”。"),
    ("FightLoseString", "You lost this one. Try again!", "这盘输了，再接再厉！"),
    ("FightContLoseString", "Three losses in a row. The computer steps down to %s.",
     "连输三盘，电脑降为“%s”。"),
    ("FightDrawString", "A draw. Evenly matched!", "和棋，旗鼓相当！"),
    ("LocalFightWinString", "Red wins!", "红方胜！"),
    ("LocalFightLoseString", "Black wins!", "黑方胜！"),
    ("LocalFightDrawString", "It's a draw!", "双方和棋！"),
    ("BeginnerWinString", "You won! Keep it up.", "你赢了，继续加油！"),
    ("BeginnerContWinString", "Two wins in a row! Your opponent is now %s.",
     "两连胜！对手升级为“%s”。"),
    ("BeginnerTopWinString", "You have beaten the strongest beginner opponent!",
     "你已战胜最强的入门对手！"),
    ("BeginnerLoseString", "You lost. Try again!", "输了，再试一次！"),
    ("BeginnerContLoseString", "Two losses in a row. Your opponent is now %s.",
     "连输两盘，对手降为“%s”。"),
    ("BeginnerDrawString", "A draw!", "和棋！"),

    # Level and setting menus
    ("LevelMenuString",
     "Three wins in a row raise the level, three losses in a row lower it.",
     "连胜三局自动升级，连败三局自动降级。"),
    ("BeginnerLevelMenuString",
     "Two wins in a row raise the level, two losses in a row lower it.",
     "连胜两局升级，连败两局降级。"),
    ("level_0", "Novice", "初出茅庐"),
    ("level_1", "Beginner", "初窥门径"),
    ("level_2", "Learner", "渐入佳境"),
    ("level_3", "Amateur", "业余棋手"),
    ("level_4", "Club Player", "棋坛好手"),
    ("level_5", "Expert", "一方高手"),
    ("level_6", "Master", "象棋大师"),
    ("level_7", "Grandmaster", "特级大师"),
    ("beginner_level_0", "Rookie 1", "入门一级"),
    ("beginner_level_1", "Rookie 2", "入门二级"),
    ("beginner_level_2", "Rookie 3", "入门三级"),
    ("beginner_level_3", "Rookie 4", "入门四级"),
    ("beginner_level_4", "Rookie 5", "入门五级"),
    ("beginner_level_5", "Rookie 6", "入门六级"),
    ("beginner_level_6", "Rookie 7", "入门七级"),
    ("beginner_level_desc_0", "Gives 6 pieces", "让六子"),
    ("beginner_level_desc_1", "Gives 5 pieces", "让五子"),
    ("beginner_level_desc_2", "Gives 4 pieces", "让四子"),
    ("beginner_level_desc_3", "Gives 3 pieces", "让三子"),
    ("beginner_level_desc_4", "Gives 2 pieces", "让两子"),
    ("beginner_level_desc_5", "Gives 1 piece", "让一子"),
    ("beginner_level_desc_6", "No handicap", "不让子"),
    ("Background Music", "Music", "背景音乐"),
    ("Game Effect Sound", "Sound Effects", "游戏音效"),
    ("Show Tips", "Show Moves", "走法提示"),
    ("Vibrate Effect", "Vibration", "振动"),
    ("Play as Black", "Play as Black", "我执黑棋"),

    # Saved games as the chessbook list labels them
    ("from research", "From research", "来自研究"),
    ("from challenge", "From challenge", "来自残局挑战"),
    ("from single player", "Against the computer", "来自人机对弈"),
    ("from tutorial", "From tutorial", "来自教程"),
    ("from local fight", "Two players", "来自双人对弈"),
    ("from LAN", "LAN game", "来自局域网对战"),
    ("from external", "Imported", "来自外部棋谱"),
    ("from unknown", "Other", "其他"),

    # Move descriptions: lower case names are black's pieces, upper case red's
    ("rook", "Chariot", "車"),
    ("knight", "Horse", "馬"),
    ("bishop", "Elephant", "象"),
    ("advisor", "Advisor", "士"),
    ("king", "General", "將"),
    ("cannon", "Cannon", "砲"),
    ("pawn", "Soldier", "卒"),
    ("ROOK", "Chariot", "俥"),
    ("KNIGHT", "Horse", "傌"),
    ("BISHOP", "Elephant", "相"),
    ("ADVISOR", "Advisor", "仕"),
    ("KING", "General", "帥"),
    ("CANNON", "Cannon", "炮"),
    ("PAWN", "Soldier", "兵"),
    ("forward", "forward", "进"),
    ("backward", "back", "退"),
    ("horizontal", "across", "平"),
    ("I", "I", "一"),
    ("II", "II", "二"),
    ("III", "III", "三"),
    ("IV", "IV", "四"),
    ("V", "V", "五"),
    ("VI", "VI", "六"),
    ("VII", "VII", "七"),
    ("VIII", "VIII", "八"),
    ("IX", "IX", "九"),

    # Welcome scene and main menu
    ("The Chinese civilization disseminating immortal.",
     "Timeless wisdom of Chinese civilization",
     "弘扬国粹 · 传承中华文明"),
    ("Level: ", "Level: ", "等级："),
    ("Win Percent: ", "Win rate: ", "胜率："),
    ("Win Count: ", "Wins: ", "胜局："),
    ("Challenge: ", "Challenges: ", "挑战进度：第 %d 关"),
    ("tutorial", "Tutorials", "教程"),
    ("create", "Research", "研究"),

    # Share texts of the settings screen, by store edition
    ("SHARE_CONTENT_GOOGLE",
     "I'm playing Xiangqi, Chinese chess. Come and play a game with me!",
     "我正在下中国象棋，快来和我杀一盘吧！"),
    ("SHARE_CONTENT_360",
     "I'm playing Xiangqi, Chinese chess. Come and play a game with me!",
     "我正在下中国象棋，快来和我杀一盘吧！"),
    ("SHARE_CONTENT_TENCENT",
     "I'm playing Xiangqi, Chinese chess. Come and play a game with me!",
     "我正在下中国象棋，快来和我杀一盘吧！"),
]

THINK_EN = [
    "Let me think...", "Hmm, interesting move.", "Give me a moment.",
    "Where should my horse go?", "Not so fast!", "A clever plan...",
    "Is that a trap?", "Let me count the moves.", "Patience wins games.",
    "My cannon has an idea.", "Almost there...", "You play well!",
]
THINK_ZH = [
    "让我想想……", "嗯，这步棋有意思。", "稍等片刻。",
    "我的马该往哪儿跳呢？", "别急嘛！", "我有一个妙招……",
    "这是陷阱吗？", "让我算一算。", "下棋要有耐心。",
    "我的炮有主意了。", "快想好了……", "你下得不错！",
]
for i, (en, zh) in enumerate(zip(THINK_EN, THINK_ZH), start=1):
    STRINGS.append((f"Let me think...{i}", en, zh))

# Research mode: the analysis scene, its settings, the board editor and the
# chessbook list.
RESEARCH_STRINGS = [
    ("Exit", "Exit", "退出"),
    ("Setting", "Settings", "设置"),
    ("Rotate", "Rotate", "翻转"),
    ("Pause", "Pause", "暂停"),
    ("Auto", "Auto", "自动"),
    ("save", "Save", "保存"),
    ("Prev", "Back", "后退"),
    ("Next", "Forward", "前进"),
    ("Perpetual check, red side win!", "Perpetual check: red wins!", "长将，红方胜！"),
    ("Perpetual check, black side win!", "Perpetual check: black wins!", "长将，黑方胜！"),
    ("Perpetual repeat, draw!", "Repetition: draw!", "不变作和！"),
    ("Saved successfully", "Saved", "保存成功"),
    ("Save failed", "Could not save", "保存失败"),
    ("No more previous step", "This is the start", "已经是第一步了"),
    ("No more next step", "No more moves here", "已经是最后一步了"),
    ("Red Side", "Red", "红方"),
    ("Black Side", "Black", "黑方"),
    ("Computer Level", "Computer level", "电脑难度"),
    ("My Chess Book", "My Chessbooks", "我的棋谱"),
    ("Click here to create chessbook!", "Tap here to set up a position!", "点这里创建棋谱！"),
    ("Create ChessBook", "New Chessbook", "创建棋谱"),
    ("Edit", "Edit", "编辑"),
    ("Done", "Done", "完成"),
    ("Full Pieces", "Full Set", "摆满棋子"),
    ("Clear Pieces", "Clear", "清空棋子"),
    ("name", "name", "名称"),
    ("info", "info", "信息"),
]
STRINGS.extend(RESEARCH_STRINGS)
# Black's file numbers above the board.
STRINGS.extend((str(i), str(i), str(i)) for i in range(1, 10))

# The tutorial menu: its title, the category titles of "tutorial.db" (keys
# stored in the database) and the opening of a chessbook file handed over
# by the system.
TUTORIAL_STRINGS = [
    ("Tutorial", "Tutorials", "教程"),
    ("Opening basics", "Opening basics", "开局基础"),
    ("Basic checkmates", "Basic checkmates", "基本杀法"),
    ("Central cannon openings", "Central cannon openings", "中炮布局"),
    ("Flank openings", "Flank openings", "其他布局"),
    ("Mating patterns", "Mating patterns", "杀法练习"),
    ("Won endgames", "Won endgames", "实用残局：胜局"),
    ("Drawn endgames", "Drawn endgames", "实用残局：和局"),
    ("This chessbook file cannot be opened.", "This chessbook file cannot be opened.", "无法打开这个棋谱文件。"),
    # A handed-over chessbook opened with only the moves before one that
    # could not be read.
    ("This chessbook file was read up to move %d.",
     "This chessbook file could only be read up to move %d.",
     "这个棋谱文件只能读到第 %d 回合。"),
    # A stored chessbook opened in the analysis scene with only the moves
    # before one that cannot be played.
    ("This chessbook was read up to move %d.",
     "This chessbook could only be read up to move %d.",
     "这个棋谱只能读到第 %d 回合。"),
    # A handed-over chessbook refused, with why (one of the reasons below).
    ("This chessbook file cannot be opened. %s",
     "This chessbook file cannot be opened. %s",
     "无法打开这个棋谱文件。%s"),
    ("The file cannot be read.", "The file cannot be read.", "文件无法读取。"),
    ("The file is empty.", "The file is empty.", "文件是空的。"),
    ("The file is larger than a chessbook can be.",
     "The file is larger than a chessbook can be.",
     "文件太大，不是棋谱文件。"),
    ("The file is not text in an encoding chessbooks use.",
     "The file is not text in an encoding chessbooks use.",
     "文件不是棋谱所用编码的文本。"),
    ("The file holds no game of Chinese chess: its Game tag does not say \"Chinese Chess\".",
     "The file holds no game of Chinese chess: its Game tag does not say \"Chinese Chess\".",
     "文件中没有中国象棋对局：它的 Game 标签不是“Chinese Chess”。"),
    ("The starting position in the file cannot be read.",
     "The starting position in the file cannot be read.",
     "无法读取文件中的开局局面。"),
    ("The file is not an XQF chessbook.", "The file is not an XQF chessbook.", "文件不是 XQF 棋谱。"),
    ("The file ends inside its header.", "The file ends inside its header.", "文件在文件头中途结束。"),
    ("The file is not a chessbook of its kind.",
     "The file is not a chessbook of its kind.",
     "文件不是这种格式的棋谱。"),
    ("What was read from the file cannot be kept as a chessbook.",
     "What was read from the file cannot be kept as a chessbook.",
     "从文件读到的内容无法保存为棋谱。"),
]
STRINGS.extend(TUTORIAL_STRINGS)

# How the lines of the endgame gates and the tutorial games end, as their
# last comments say it (the comments of the content databases are English;
# these are their Chinese wording).
STRINGS.extend([
    ("Checkmate", "Checkmate", "绝杀"),
    ("Checkmate.", "Checkmate.", "绝杀。"),
    ("The general has no move left: a win.", "The general has no move left: a win.", "将已无子可走：胜。"),
])

# The match scenes' notices when a chessbook cannot be saved or shared.
STRINGS.extend([
    ("The chessbook could not be saved.", "The game record could not be saved.", "棋谱保存失败。"),
    ("The chessbook could not be shared.", "The game record could not be shared.", "棋谱分享失败。"),
    # A store that cannot be written: at start-up, and a game left unkept.
    ("Saved data cannot be read or written.", "Saved games can't be read or kept.", "存档无法读写。"),
    ("The game could not be kept.", "This game could not be kept.", "本局未能保存。"),
    # The endgame database could not be copied or read: the map has no gate.
    ("The endgame challenges cannot be opened.", "The challenges can't be opened.", "残局挑战无法打开。"),
])

# A computer whose engine gave no move: nothing is counted, a new game is offered.
STRINGS.extend([
    ("The computer could not answer.", "The computer could not find a move.", "电脑未能应着。"),
])

# LAN play: the friend menu, the lobbies, the handshake and the board slots.
from lan import LAN_STRINGS  # noqa: E402
STRINGS.extend(LAN_STRINGS)
STRINGS.extend([
    # LAN play: the peer's handicap could not be used, so this device left.
    ("The opponent's handicap cannot be used",
     "Your opponent's handicap cannot be used, so you left the room",
     "对手的让子无法使用，你已离开房间"),
])
